/*
 * Sizes itself to the screen on creation, registers as the pause popup's cover and draws the
 * dimming each frame.
 */
#include "app/pause_blocker.h"

#include "core/game.h"
#include "core/screen_cover.h"
#include "core/depths.h"

namespace wt {

void pause_blocker::on_create() {
  depth = city_depth::pause_blocker;
  cover_screen(*this);
  cover_with(*this, Cover::pause_popup);
}

void pause_blocker::on_draw(Canvas& c) { draw_dimming(*this, c, 0.5); }

}  // namespace wt
