#pragma once
#include "core/game_object.h"

namespace wt {

// Dims the city behind the detail panel and swallows every tap that lands on it.
class panel_blocker final : public GameObject {
  WT_KIND(panel_blocker)
 public:
  void on_create() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
