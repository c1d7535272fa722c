#pragma once
#include "core/game_object.h"

namespace wt {

// Covers the city while the level-up popup is open and swallows every tap beside its button.
class level_up_blocker final : public GameObject {
  WT_KIND(level_up_blocker)
 public:
  void on_create() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
