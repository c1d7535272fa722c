/*
 * Offers a video for charges in a popup that grows in with its two buttons, and raises a flag in
 * the round's state for as long as it exists. The buttons are held by id, placed anew each step
 * from the popup's scale, and the play button's state picks the text.
 */
#include "ads/charges_popup.h"

#include "core/screen_cover.h"

#include "ads/video_button.h"
#include "ads/video_close_button.h"
#include "ads/video_popup_layout.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"

namespace wt {

void charges_popup::on_create() {
  cover_with(*this, Cover::charges_popup);
  sprite = "video_popup_charges";
  depth = every_screen_depth::video_popup;
  xscale = yscale = 0;
  state().turn.video_offer_open = true;
  play_button = room().create<video_button>(x, y, video_offer::charges).id();
  close_button = room().create<video_close_button>(x, y).id();
}

void charges_popup::on_step() {
  growth.advance();
  xscale = yscale = growth.scale;
  place_popup_buttons(*this, play_button, close_button, video_popup_layout::button_below);
}

void charges_popup::on_draw(Canvas& c) {
  if (xscale <= 0) return;
  Instance::on_draw(c);
  const double s = xscale;
  namespace L = video_popup_layout;
  TextStyle st;
  st.color = palette::menu_purple;
  st.scale = s / 2;
  st.font = Font::heading;
  c.text(text_for(state(), "addmoves1"), x, y + L::heading * s, st);
  st.font = Font::body;
  // Rows follow the order of video_popup_message (offer, no_video, failed): failed is 2 and picks
  // the "videofail" pair. A new enumerator needs its own row here.
  static constexpr const char* lines[][2] = {
      {"addmoves2", "addmoves3"}, {"novideo1", "novideo2"}, {"videofail1", "videofail2"}};
  const auto* keys = lines[static_cast<int>(popup_message(game(), play_button))];
  c.text(text_for(state(), keys[0]), x, y + L::charges_line1 * s, st);
  c.text(text_for(state(), keys[1]), x, y + L::charges_line2 * s, st);
}

void charges_popup::on_destroy() { state().turn.video_offer_open = false; }

}  // namespace wt
