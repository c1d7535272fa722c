/*
 * Opens the three video offers and holds what they share, the reward report and the sparkle's
 * motion. Each popup is created at the room's centre together with its blocker, and
 * close_video_popup later removes the two together.
 */
#include "ads/video_offers.h"

#include "ads/building_money_popup.h"
#include "ads/charges_popup.h"
#include "ads/video_offer_blocker.h"
#include "ads/wheel_money_offer.h"
#include "engine/easing.h"
#include "core/layout.h"

namespace wt {

void create_wheel_money_offer(Game& game) {
  // Right of and above the wheel button.
  game.room.create<wheel_money_offer>(game.room_width / 2 + 348, usable_bottom(game) - 195.5);
}

void open_building_money_offer(Game& game, double missing) {
  // Keeps a second popup and blocker from stacking up; the open popup also keeps the missing
  // amount it was created with.
  if (game.room.exists<building_money_popup>()) return;
  const double w = game.room_width, h = game.room_height;
  game.room.create<video_offer_blocker>(w / 2, h / 2);
  game.room.create<building_money_popup>(w / 2, h / 2, missing);
}

void open_charges_offer(Game& game) {
  if (game.room.exists<charges_popup>()) return;
  const double w = game.room_width, h = game.room_height;
  game.room.create<video_offer_blocker>(w / 2, h / 2);
  game.room.create<charges_popup>(w / 2, h / 2);
}

void install_video_offer_hooks(Game& game) {
  game.state.open_building_money_offer = [](Game& g, double missing) { open_building_money_offer(g, missing); };
}

void report_video_reward(Game& game, std::string_view event_name) {
  Attribution& a = game.platform.attribution();
  a.on_started_session();
  a.track_custom_event(attribution_category, event_name, 1);
}

// The phase moves by 0.01 a frame between 1 and 0.5, so a full swing takes about 100 frames.
// Clamping at each end stops rounding errors from carrying it past the limits.
void sparkle_swing::advance() {
  if (falling) {
    phase -= 0.01;
    if (phase <= 0.5) phase = 0.5, falling = false;
  } else {
    phase += 0.01;
    if (phase >= 1) phase = 1, falling = true;
  }
  scale = ease(ease_sine_inout, phase);
  angle += 1;
}

}  // namespace wt
