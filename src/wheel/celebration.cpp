/*
 * Creates and draws the pieces of the win celebration; nothing here moves them. win_animation
 * takes its positions from the room size and the balloon sprite's width, and gives each piece a
 * random look. The confetti count depends on the device.
 */
#include "wheel/celebration.h"

#include <array>
#include <cmath>

#include "core/game.h"

namespace wt {

namespace {

constexpr double default_balloon_width = 144;

// A uniformly random whole number between lo and hi (both included).
double random_between(Game& g, double lo, double hi) {
  // Bounds are rounded inward, so a fractional range such as 10.4 to 12.9 yields 11 or 12; a range
  // with no room left yields the rounded-up lower bound.
  const double a = std::ceil(lo), b = std::floor(hi);
  return b <= a ? a : a + g.irandom(static_cast<int>(b - a));
}

}  // namespace

void balloon::on_create() {
  depth = celebration_depth;
  sprite = std::string(balloon_sprite);
}

void balloon::on_draw(Canvas& c) { c.sprite(balloon_sprite, look, x, y, xscale, yscale, angle, alpha); }

void confetti::on_create() {
  depth = celebration_depth;
  sprite = std::string(confetti_sprite);
}

void confetti::on_draw(Canvas& c) { c.sprite(confetti_sprite, look, x, y, xscale, yscale, angle, alpha); }

confetti_batches confetti_batch_sizes(const Game& game) {
  if (game.platform.os() == OsType::ios && game.platform.device_class() == DeviceClass::tablet) return {75, 25};
  return {};
}

void win_animation(Game& g) {
  g.randomize();
  const SpriteInfo* info = g.sprites.find(balloon_sprite);
  // A missing or zero width would put all balloons at x = 0, hence the fallback.
  const double b = info && info->width > 0 ? info->width : default_balloon_width;
  const double h = g.room_height;
  struct start {
    double x_in_widths, y_lo, y_hi;
  };
  // Columns count in balloon widths (9 * 144 = 1296 at the default); heights are factors of the
  // room height, above 1 so that each balloon starts below the screen.
  constexpr std::array<start, 7> starts{{
      {9, 1.1, 1.2}, {6, 1.5, 1.8}, {4, 1.5, 1.8}, {7, 1.2, 1.4}, {5, 1.3, 1.7}, {3, 1.1, 1.5}, {1, 1.1, 1.5},
  }};
  for (const start& s : starts) {
    auto& piece = g.room.create<balloon>(s.x_in_widths * b, random_between(g, s.y_lo * h, s.y_hi * h));
    piece.look = g.irandom(balloon_looks - 1);
  }
  const double cx = g.room_width / 2;
  const confetti_batches n = confetti_batch_sizes(g);
  for (int i = 0; i < n.first; ++i) {
    auto& piece = g.room.create<confetti>(cx + random_between(g, -720, 720), random_between(g, -1500, -300));
    piece.look = g.irandom(confetti_looks - 1);
  }
  // The second batch is narrower and starts higher, above the first one's top of -1500.
  for (int i = 0; i < n.second; ++i) {
    auto& piece = g.room.create<confetti>(cx + random_between(g, -360, 360), random_between(g, -2500, -1500));
    piece.look = g.irandom(confetti_looks - 1);
  }
}

}  // namespace wt
