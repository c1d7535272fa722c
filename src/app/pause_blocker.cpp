/*
 * Draws half-transparent black over a room-sized area around its own position, so it covers the
 * room only when created at the centre.
 */
#include "app/pause_blocker.h"

#include "core/game.h"

namespace wt {

void pause_blocker::on_create() {
  depth = blocker_depth;
  const double w = game().room_width, h = game().room_height;
  box = Rect{-w / 2, -h / 2, w / 2, h / 2};
}

void pause_blocker::on_draw(Canvas& c) {
  const double w = game().room_width, h = game().room_height;
  c.rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, black, 0.5);
}

}  // namespace wt
