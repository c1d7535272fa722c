#pragma once
#include "core/game_object.h"

namespace wt {

// A video popup's close button (act on release); its removal closes the whole popup.
class video_close_button final : public GameObject {
  WT_KIND(video_close_button)
 public:
  int pressed = 0;
  void on_create() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_destroy() override;
};

}  // namespace wt
