#pragma once
#include "core/game_object.h"

namespace wt {

// A finished payout interval waiting over its building: a rocking wheel-money coin. The first
// tap collects it (money credited and saved, stamp written, at the tap); the building then
// bounces, removes the marker and sends the coin to the footer. While the marker exists its
// building does not count.
class payout_marker final : public GameObject {
  WT_KIND(payout_marker)
 public:
  payout_marker(double pays, int type, double depth_to_take)
      : amount(pays), building_type(type), marker_depth(depth_to_take) {}

  double amount = 0;  // wheel money it pays
  int building_type = 0;
  double marker_depth = 0;
  bool collected = false;  // later taps do nothing
  double pulse = 0.8;      // e of the pulse, between 0.8 and 1

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_destroy() override;

 private:
  bool rising_ = true;
};

// Collects a marker as its tap does; false when it was collected before.
bool collect_payout(payout_marker& marker);

}  // namespace wt
