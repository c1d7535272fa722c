/*
 * Runs the play button of both video popups, from asking for a video to paying it out. Each step
 * refreshes availability, a release requests the video under this button's id, and the request
 * router later sets failed or calls rewarded. However the button goes, its on_destroy takes the
 * rest of the popup with it.
 */
#include "ads/video_button.h"

#include "ads/building_money_popup.h"
#include "ads/charges_popup.h"
#include "ads/video_close_button.h"
#include "ads/video_offer_blocker.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "core/depths.h"

namespace wt {

// The on_destroy of either button calls this again, so it relies on an object already being
// destroyed not running its on_destroy a second time.
void close_video_popup(Game& game) {
  Room& r = game.room;
  for (auto* i : r.all<video_button>()) i->destroy();
  for (auto* i : r.all<video_close_button>()) i->destroy();
  for (auto* i : r.all<building_money_popup>()) i->destroy();
  for (auto* i : r.all<charges_popup>()) i->destroy();
  for (auto* i : r.all<video_offer_blocker>()) i->destroy();
}

void video_button::on_create() {
  sprite = "video_play_button";
  depth = every_screen_depth::video_controls;
  xscale = yscale = 0;
  ready = video_available(game(), offer);
}

void video_button::on_step() {
  ready = video_available(game(), offer);
  visible = ready;
  sparkle.advance();
}

std::optional<Rect> video_button::collision_box() const {
  if (!ready) return std::nullopt;
  return Instance::collision_box();
}

// A failure is checked before availability, so it is still told when no further video can be had.
// A button that no longer exists counts as no video.
video_popup_message popup_message(const Game& game, InstanceId play_button) {
  const video_button* b = game.room.get<video_button>(play_button);
  if (b && b->failed) return video_popup_message::failed;
  if (!b || !b->ready) return video_popup_message::no_video;
  return video_popup_message::offer;
}

void video_button::on_tap() {
  if (!ready) return;
  image_index = 1;
  pressed = 1;
}

void video_button::on_release() {
  image_index = 0;
  if (!pressed) return;
  pressed = 0;
  // A refused request leaves failed as it was, so the popup keeps telling of the earlier failure
  // until a video really starts.
  if (request_video(game(), offer, id())) failed = false;
}

void video_button::on_global_release(double px, double py) {
  if (auto b = collision_box(); !b || !b->contains(px, py)) image_index = 0;
}

void video_button::on_draw(Canvas& c) {
  if (!ready) return;
  Instance::on_draw(c);
  if (ready && xscale > 0)
    if (auto b = collision_box())
      c.sprite("video_sparkle", 0, b->right, b->top, sparkle.scale * xscale, sparkle.scale * yscale, sparkle.angle);
}

// The amount is added and saved before it is reported, and destroying the button then closes the
// popup. Whatever is not building_money is paid as charges, which fits the two popups that create
// this button.
void video_button::rewarded(double amount) {
  GameState& g = state();
  if (offer == video_offer::building_money) {
    g.building_money += amount;
    save_player(game());
    report_video_reward(game(), event_building_money);
  } else {
    g.charges += amount;
    save_charges(game());
    report_video_reward(game(), event_charges);
  }
  destroy();
}

void video_button::on_destroy() { close_video_popup(game()); }

}  // namespace wt
