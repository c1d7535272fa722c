#pragma once
#include <string>

#include "core/game_object.h"

namespace wt {

// One city building: owned or locked, its level, its payout progress and its "!" badge.
// Its sprite is its type's building image, which is also its tap area, owned or not.
// A building's timers, by what they time; within a frame the ones due fire in this order.
enum class building_timer {
  count_interval = 0,      // one frame of the payout interval's count
  elapsed_from_stamp = 1,  // the time passed since the stored stamp, on entry
  check_badge = 3,         // whether the "can buy or upgrade" badge shows
  badge_pulse = 4,
  bounce_squash = 5,  // the collection's bounce: down, then
  bounce_back = 6,    // back up
};

class building final : public GameObject {
  WT_KIND(building)
 public:
  building(int type, bool owned, int lvl);

  int building_type = 0;
  bool owned = false;
  int level = 1;  // 1 while not owned
  std::string name;
  int payout_minutes = 0;
  int income = 0;
  // Payout progress, in frames.
  double payout_counter = 0;
  double elapsed_frames = 0;
  double progress_frames = 0;
  bool payout = false;  // a payout waits to be collected
  bool badge_shown = false;
  double badge_scale = 1;                      // badge scale while it pulses
  double money = 0;                            // amount of the collection in progress
  InstanceId collecting_marker = no_instance;  // its marker, until the coin takes off
  double bounce = 1;                           // e of the collection bounce

  static constexpr double badge_offset_x = 200;
  static constexpr double marker_dx = 20, marker_dy = -100;

  // The middle of the building as drawn (its image's origin is off centre, see the manifest).
  double centre_x() const;
  double centre_y() const;
  // Evaluates the badge now (what its badge check timer does).
  void check_badge();
  // Ownership changed: depth and payout interval follow.
  void set_owned();
  // Counting starts over from 0 on the next frame (a purchase, or a collected marker gone).
  void restart_payout_count();
  // A tapped marker hands its amount over: the building bounces and then sends the coin.
  void start_collection(double amount, InstanceId marker);
  // Depth of this building's payout marker: in front of the building, whatever its own depth.
  double marker_depth() const;
  // Payout bar: where it lies under the building, and its filled fraction.
  Rect payout_bar() const;
  double payout_fraction() const;

  void on_create() override;
  void on_alarm(int k) override;
  void on_tap() override;
  void on_draw(Canvas& c) override;
  // Its slot at rest: a bounce is drawn about the building's middle and moves no tap area, so
  // it never reaches over its neighbours or the pause button.
  std::optional<Rect> collision_box() const override;

 private:
  void update_depth();
  void elapsed_from_stamp();
  void count_interval();
  void step_bounce(building_timer t);
  bool badge_rising_ = true;
};

}  // namespace wt
