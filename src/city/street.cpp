/*
 * Sets up a street's look and uses a timer to spawn its walkers, spread by the sprite's origin or
 * by 670 if the sprite is not found.
 */
#include "city/street.h"

#include "city/walker.h"
#include "core/game.h"
#include "core/depths.h"

namespace wt {

void street::on_create() {
  sprite = "city_street";
  image_index = image_variant;
  depth = city_depth::street;
  timer(street_timer::spawn_walkers) = 5;
}

void street::on_alarm(int k) {
  if (static_cast<street_timer>(k) != street_timer::spawn_walkers) return;
  const SpriteInfo* s = game().sprites.find(sprite);
  spawn_walkers(game(), x, y, s ? s->origin_x : 670, row);
}

}  // namespace wt
