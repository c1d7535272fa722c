#pragma once
#include <string>

#include "ads/video_popup_growth.h"
#include "core/game_object.h"

namespace wt {

// The popup over the detail panel when an upgrade costs more than the building money held:
// it names the missing amount and offers a video for building money. What the video pays is
// the network's amount, not the missing one.
class building_money_popup final : public GameObject {
  WT_KIND(building_money_popup)
 public:
  explicit building_money_popup(double missing_amount) : missing(missing_amount) {}
  double missing;
  std::string first_line;  // "b_video1", a blank and the missing amount
  video_popup_growth growth;
  InstanceId play_button = no_instance, close_button = no_instance;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
