/*
 * Shows one variant of the street image and, when timer 0 fires, spawns walkers across a span
 * taken from the sprite's origin.
 */
#include "city/street.h"

#include "city/walker.h"
#include "core/game.h"

namespace wt {

void street::on_create() {
  sprite = "city_street";
  image_index = image_variant;
  depth = street_depth;
  alarm[0] = 5;  // walkers
}

void street::on_alarm(int k) {
  if (k != 0) return;
  const SpriteInfo* s = game().sprites.find(sprite);
  spawn_walkers(game(), x, y, s ? s->origin_x : 670, row);
}

}  // namespace wt
