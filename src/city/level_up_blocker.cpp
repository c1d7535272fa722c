#include "city/level_up_blocker.h"

#include "core/game.h"
#include "core/screen_cover.h"
#include "core/depths.h"

namespace wt {

namespace {
// Lighter than the detail panel's dimming, which the popup may lie over.
constexpr double dim = 0.35;
}  // namespace

void level_up_blocker::on_create() {
  depth = city_depth::level_up_blocker;
  cover_screen(*this);
  cover_with(*this, Cover::level_up_popup);
}

void level_up_blocker::on_draw(Canvas& c) {
  draw_dimming(*this, c, dim);
}

}  // namespace wt
