/*
 * Picks the sprite and layer at creation, then stretches the image about the instance's position
 * to cover the visible span at each draw.
 */
#include "city/city_background.h"

#include <algorithm>

#include "core/game.h"
#include "core/depths.h"
#include "core/layout.h"

namespace wt {

void city_background::on_create() {
  sprite = "city_bg";
  depth = city_depth::background;
}

void city_background::on_draw(Canvas& c) {
  const ScreenSpan span = screen_span(game());
  const double w = span.width(), h = game().room_height;
  const SpriteInfo* info = game().sprites.find(sprite);
  if (!info || !(info->width > 0) || !(info->height > 0)) {
    c.rect(span.left, 0, span.right, h, city_background_fill, 1);
    return;
  }
  // The larger ratio wins: a 1000 x 1000 image on a 500 x 1000 span gets scale 1, overhanging
  // sideways.
  const double scale = std::max(w / info->width, h / info->height);
  const double dw = info->width * scale, dh = info->height * scale;
  c.sprite_stretched(sprite, 0, x - dw / 2, y - dh / 2, dw, dh, alpha);
}

}  // namespace wt
