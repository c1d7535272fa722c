#include "app/bots/monkey_bot.h"

#include <array>
#include <vector>

#include "core/game.h"
#include "engine/tap_dispatcher.h"

namespace wt {

void MonkeyBot::attach(Game& game, HeadlessPlatform& device) {
  game_ = &game;
  device_ = &device;
  finger_ = std::make_unique<Finger>(device);
  player_ = std::make_unique<AutoplayBot>(game, device, random_());
  player_->on_refusal_broken(refusal_report_);
  down_ = false;
  // Frames count from 1 again on a new device.
  paused_until_ = 0;
  switch_at_ = 0;
}

void MonkeyBot::tap_something() {
  // Anything that takes a tap, drawn or not: a hidden one must refuse the tap.
  std::vector<std::array<double, 2>> spots;
  game_->room.each([&](Instance& i) {
    if (!is_registered_tappable(*game_, i.kind())) return;
    if (const auto box = i.collision_box())
      spots.push_back({(box->left + box->right) / 2, (box->top + box->bottom) / 2});
  });
  if (spots.empty()) return;
  const auto& s = spots[draw_index(random_, spots.size())];
  finger_->tap(s[0], s[1]);
}

void MonkeyBot::step() {
  if (!device_) return;
  const std::uint64_t now = device_->polls();
  // A device put down stays down a while; nothing else happens meanwhile.
  if (paused_until_ != 0) {
    if (now >= paused_until_) {
      device_->set_paused(false);
      paused_until_ = 0;
    }
    return;
  }
  // Stretches of a few seconds to half a minute with and without the player playing along, so
  // the player gets its turn well within the minute that makes a stuck state.
  if (now >= switch_at_) {
    playing_along_ = chance(0.5);
    switch_at_ = now + 120 + static_cast<std::uint64_t>(uniform(0, 1500));
  }
  if (playing_along_) {
    player_->step();
    if (!chance(0.1)) return;  // now and then the monkey's hand joins in
  }
  const double w = game_->room_width, h = game_->room_height;
  if (down_) {
    if (chance(0.35)) {
      x_ = std::clamp(x_ + uniform(-220, 220), -20.0, w + 20);
      y_ = std::clamp(y_ + uniform(-220, 220), -20.0, h + 20);
      finger_->hold(x_, y_);
    } else if (chance(0.2)) {
      // One draw per statement: the order of a call's arguments differs between compilers.
      const double rx = chance(0.8) ? x_ : uniform(0, w);
      const double ry = chance(0.8) ? y_ : uniform(0, h);
      finger_->release(rx, ry);
      down_ = false;
    }
  } else if (chance(0.05)) {
    x_ = uniform(0, w);
    y_ = uniform(0, h);
    finger_->press(x_, y_);
    down_ = true;
  } else if (chance(0.05)) {
    tap_something();
    return;  // its release comes on the next frame
  } else if (chance(0.01)) {
    // A flick across the lower screen, where the wheel turns.
    const double y = uniform(h * 0.5, h * 0.9);
    const double x0 = uniform(0, w), x1 = uniform(0, w), y1 = y + uniform(-200, 200);
    finger_->swipe(x0, y, x1, y1, 1 + static_cast<int>(uniform(0, 5)));
    return;
  } else if (chance(0.005)) {
    // Press and release within one frame: a touch too short for a frame to see it held.
    const double x = uniform(0, w), y = uniform(0, h);
    const std::uint64_t at = finger_->next_frame();
    device_->press(at, x, y);
    device_->release(at, x, y);
  }
  if (device_->dialog_open() && chance(0.05)) device_->answer_dialog(device_->last_dialog(), chance(0.1));
  if (chance(0.0005)) finger_->back_key();
  if (chance(0.01)) {
    static constexpr std::array<const char*, 12> keys{"T", "N", "S", "R",     "E",      "A",
                                                      "O", "Ä", "Ü", "enter", "delete", "Q"};
    device_->key(finger_->next_frame(), keys[draw_index(random_, keys.size())]);
  }
  if (chance(0.002)) device_->ad_network.close_stand_in();
  if (chance(0.0005)) device_->set_datetime(device_->local_datetime() + uniform(1, 24 * 60) / (24 * 60));
  if (chance(0.0002)) device_->set_datetime(device_->local_datetime() - uniform(1, 60) / (24 * 60));
  if (chance(0.0008)) {
    device_->set_paused(true);
    paused_until_ = now + 1 + static_cast<std::uint64_t>(uniform(1, 300));
    if (down_) finger_->release(x_, y_), down_ = false;
  }
}

}  // namespace wt
