#pragma once
#include "core/game_object.h"

namespace wt {

// Dims the city at 50 % behind the pause popup and swallows every tap beside its controls.
class pause_blocker final : public GameObject {
  WT_KIND(pause_blocker)
 public:
  void on_create() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
