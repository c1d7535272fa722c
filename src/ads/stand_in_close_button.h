#pragma once
#include "core/game_object.h"

namespace wt {

// Its close control, shown only once the video has run to its end (act on release).
class stand_in_close_button final : public GameObject {
  WT_KIND(stand_in_close_button)
 public:
  int pressed = 0;
  void on_create() override;
  void on_tap() override;
  void on_release() override;
};

}  // namespace wt
