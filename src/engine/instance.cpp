/*
 * Draws an instance's sprite, places its collision area in the room, and marks it destroyed while
 * leaving the object itself in existence.
 */
#include "engine/instance.h"

#include <algorithm>

#include "engine/engine.h"

namespace wt {

void Instance::on_draw(Canvas& c) {
  if (!sprite.empty()) c.sprite(sprite, static_cast<int>(image_index), x, y, xscale, yscale, angle, alpha, blend);
}

std::optional<Rect> Instance::collision_box() const {
  Rect local;
  if (box) {
    local = *box;
  } else {
    if (sprite.empty()) return std::nullopt;
    const SpriteInfo* info = engine_->sprites.find(sprite);
    if (!info) return std::nullopt;
    local = Rect{info->bbox.left - info->origin_x, info->bbox.top - info->origin_y, info->bbox.right - info->origin_x,
                 info->bbox.bottom - info->origin_y};
  }
  // A negative scale swaps the edges: x 100, local 0 to 10 and xscale -1 give 100 and 90, so min
  // and max restore the order.
  const double l = x + local.left * xscale, r = x + local.right * xscale;
  const double t = y + local.top * yscale, b = y + local.bottom * yscale;
  return Rect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

void Instance::destroy() {
  if (destroyed_) return;
  // Set before on_destroy runs, so a handler that calls destroy() again returns at once.
  destroyed_ = true;
  engine_->room.note_destroyed();
  on_destroy();
}

Room& Instance::room() const { return engine_->room; }

}  // namespace wt
