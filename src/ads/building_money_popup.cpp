/*
 * Shows how much building money is missing and offers a video for more, in a popup that grows in
 * from nothing. Creation makes the play and close buttons and keeps their ids; each step advances
 * the growth and places both buttons to match the new scale. Drawing asks popup_message, through
 * the play button's id, which pair of lines belongs under the first one.
 */
#include "ads/building_money_popup.h"

#include "core/screen_cover.h"

#include "ads/video_button.h"
#include "ads/video_close_button.h"
#include "ads/video_popup_layout.h"
#include "core/money_text.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"

namespace wt {

void building_money_popup::on_create() {
  cover_with(*this, Cover::building_money_popup);
  sprite = "video_popup_building";
  depth = every_screen_depth::video_popup;
  xscale = yscale = 0;
  play_button = room().create<video_button>(x, y, video_offer::building_money).id();
  close_button = room().create<video_close_button>(x, y).id();
  first_line = text_for(state(), "b_video1") + " " + money_text(missing, state().language, MoneyForm::grouped);
}

void building_money_popup::on_step() {
  growth.advance();
  xscale = yscale = growth.scale;
  place_popup_buttons(*this, play_button, close_button, video_popup_layout::button_below);
}

void building_money_popup::on_draw(Canvas& c) {
  if (xscale <= 0) return;
  Instance::on_draw(c);
  const double s = xscale;
  TextStyle st;
  st.font = Font::body;
  st.color = palette::menu_pink;
  // Full scale is 2, so the text ends at scale 1 while the line offsets take the whole s: line1 at
  // -120 ends 240 above the centre.
  st.scale = s / 2;
  namespace L = video_popup_layout;
  draw_line_with_symbol(c, first_line, "money_building_small", x, y + L::line1 * s, st);
  switch (popup_message(game(), play_button)) {
    case video_popup_message::offer:
      draw_line_with_symbol(c, text_for(state(), "b_video3"), "money_building_small", x, y + L::line2 * s, st);
      c.text(text_for(state(), "b_video4"), x, y + L::line3 * s, st);
      break;
    case video_popup_message::no_video:
      c.text(text_for(state(), "novideo1"), x, y + L::line2 * s, st);
      c.text(text_for(state(), "novideo2"), x, y + L::line3 * s, st);
      break;
    case video_popup_message::failed:
      c.text(text_for(state(), "videofail1"), x, y + L::line2 * s, st);
      c.text(text_for(state(), "videofail2"), x, y + L::line3 * s, st);
      break;
  }
}

}  // namespace wt
