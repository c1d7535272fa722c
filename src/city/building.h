#pragma once
#include <string>

#include "core/game_object.h"

namespace wt {

// One city building: owned or locked, its level, its payout progress and its "!" badge.
// Its sprite is its type's building image, which is also its tap area, owned or not.
//   timer 0: payout interval count, timer 1: elapsed time from the stamp (payouts),
//   timer 3: badge check, timer 4: badge pulse.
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
  int payout = 0;
  bool badge_shown = false;
  double badge_scale = 1;  // badge scale while it pulses
  double money = 0;
  InstanceId panel_ref = no_instance;

  // Depths: the Bahnhof and the Friseur stand in front when owned, so walkers pass behind them.
  static constexpr double depth_default = 52;
  static constexpr double depth_bahnhof = -52;
  static constexpr double depth_friseur = -54;
  static constexpr double badge_offset_x = 200;

  // The middle of the building as drawn (its image's origin is off centre, see the manifest).
  double centre_x() const;
  double centre_y() const;
  // Evaluates the badge now (what timer 3 does).
  void check_badge();
  // Ownership changed: depth and payout interval follow.
  void set_owned();

  void on_create() override;
  void on_alarm(int k) override;
  void on_tap() override;
  void on_draw(Canvas& c) override;

 private:
  void update_depth();
  bool badge_rising_ = true;
};

}  // namespace wt
