#pragma once
#include "ads/video_popup_growth.h"
#include "core/game_object.h"

namespace wt {

// The popup on the wheel screen when no charge is left: a video for charges. While it exists
// the solve countdown stands still (the round's `video_offer_open` flag).
class charges_popup final : public GameObject {
  WT_KIND(charges_popup)
 public:
  video_popup_growth growth;
  InstanceId play_button = no_instance, close_button = no_instance;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
  void on_destroy() override;
};

}  // namespace wt
