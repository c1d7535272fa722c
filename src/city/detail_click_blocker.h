#pragma once
#include "platform/instance.h"

namespace wt {

// Dims the city behind the detail panel and swallows every tap that lands on it.
class detail_click_blocker final : public Instance {
  WT_KIND(detail_click_blocker)
 public:
  static constexpr double blocker_depth = -100;
  void on_create() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
