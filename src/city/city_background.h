#pragma once
#include "core/game_object.h"

namespace wt {

// The city's full-screen background ("city_bg"), centred and scaled to cover the screen
// without distortion.
class city_background final : public GameObject {
  WT_KIND(city_background)
 public:
  void on_create() override;
  void on_draw(Canvas& c) override;
};

// Shown where the background art is missing.
inline constexpr Color city_background_fill{168, 214, 120};

}  // namespace wt
