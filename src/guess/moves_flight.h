#pragma once
#include <string>

#include "core/game_object.h"
#include "engine/effects.h"

namespace wt {

// The "+2" of the extra-moves segment, flying to the moves display.
class moves_flight final : public GameObject {
  WT_KIND(moves_flight)
 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;

 private:
  Trail trail{14};
};

}  // namespace wt
