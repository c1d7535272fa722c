#pragma once
#include "core/game_object.h"

namespace wt {

// Dims the city at 70 % behind the tutorial panel. A tap anywhere on it closes the tutorial:
// its removal removes the panel.
class tutorial_dimmer final : public GameObject {
  WT_KIND(tutorial_dimmer)
 public:
  void on_create() override;
  void on_tap() override;
  void on_destroy() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
