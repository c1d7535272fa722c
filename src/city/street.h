#pragma once
#include "core/game_object.h"

namespace wt {

// A street along the feet of one row of buildings; five frames after its creation its first
// walkers spawn on it.
enum class street_timer { spawn_walkers = 0 };

class street final : public GameObject {
  WT_KIND(street)
 public:
  street(int row_number, int variant) : row(row_number), image_variant(variant) {}
  int row = 1;  // 1..4, top to bottom
  int image_variant = 0;
  void on_create() override;
  void on_alarm(int k) override;
};

}  // namespace wt
