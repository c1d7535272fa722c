/*
 * Runs a button that offers a video in return for wheel money. Each step asks again whether a
 * video is available, and that answer governs visibility, the tap area and the button's drawing. A
 * tap only arms the button; the release requests the video under this object's id, and rewarded()
 * books the money or falls back to the failure note.
 */
#include "ads/wheel_money_offer.h"

#include "ads/reward_check.h"
#include "ads/video_request.h"
#include "core/palette.h"
#include "core/texts.h"
#include "storage/save_file.h"
#include "core/depths.h"

#include <algorithm>

namespace wt {

void wheel_money_offer::on_create() {
  sprite = "video_offer_button";
  depth = city_depth::wheel_money_offer;
  ready = video_available(game(), video_offer::wheel_money);
}

void wheel_money_offer::on_step() {
  if (failure_note_frames > 0) --failure_note_frames;
  ready = video_available(game(), video_offer::wheel_money);
  visible = ready;
  if (ready) sparkle.advance();
}

std::optional<Rect> wheel_money_offer::collision_box() const {
  if (!ready) return std::nullopt;
  return Instance::collision_box();
}

void wheel_money_offer::on_tap() {
  if (!ready) return;
  image_index = 1;
  pressed = 1;
}

void wheel_money_offer::on_release() {
  image_index = 0;
  if (!pressed) return;
  pressed = 0;
  // Sounds pause when the video is really requested, so a refused request leaves them playing.
  request_video(game(), video_offer::wheel_money, id());
}

void wheel_money_offer::on_global_release(double px, double py) {
  // A missing box counts as outside, so a button that loses its video mid-press drops its pressed
  // look too.
  if (auto b = collision_box(); !b || !b->contains(px, py)) image_index = 0;
}

void wheel_money_offer::on_draw(Canvas& c) {
  if (failure_note_frames > 0) {
    // Above the footer, fading out over its last second.
    TextStyle st;
    st.font = Font::body;
    st.color = white;
    st.scale = 0.6;
    st.effect = TextEffect::outline;
    st.effect_color = palette::menu_purple;
    st.effect_size = 4;
    // From 240 frames, alpha stays at 1 until 60 are left; at 30 it is 0.5.
    st.alpha = std::min(1.0, failure_note_frames / 60.0);
    // The base class is asked because the override gives no box without a video, and the note must
    // still find its place then.
    const double top = Instance::collision_box() ? Instance::collision_box()->top : y - 60;
    c.text(text_for(state(), "videofail1"), std::clamp(x, 330.0, engine().room_width - 330), top - 70, st);
    c.text(text_for(state(), "videofail2"), std::clamp(x, 330.0, engine().room_width - 330), top - 30, st);
  }
  if (!ready) return;
  Instance::on_draw(c);
  // The sparkle sits on the button's top right corner.
  if (auto b = Instance::collision_box())
    c.sprite("video_sparkle", 0, b->right, b->top, sparkle.scale, sparkle.scale, sparkle.angle);
}

void wheel_money_offer::rewarded(std::string_view currency, double amount) {
  // A mismatch leaves both totals untouched and shows the failure note.
  if (currency != wheel_money_currency) {
    game().log("Video reward in another currency. Nothing awarded.");
    video_failed();
    return;
  }
  report_video_reward(game(), event_wheel_money);
  state().wheel_money += amount;
  state().wheel_money_shown += amount;
  save_player(game());
}

}  // namespace wt
