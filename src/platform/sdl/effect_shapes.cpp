#include "platform/sdl/effect_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/effects.h"
#include "platform/sdl/canvas_numbers.h"

namespace wt {
namespace {

// Coverage of the built-in shapes at (u, v) in [-1, 1]², with `px` pixels across for the edge.
double shape_alpha(int shape, double u, double v, double px) {
  const double r = std::hypot(u, v);
  const double edge = px / 2;  // pixels per unit of u
  switch (shape) {
    case 0: {  // spark: a four-pointed star with a small bright core
      const double d = std::pow(std::sqrt(std::abs(u)) + std::sqrt(std::abs(v)), 2);
      const double star = std::clamp((1 - d) * edge * 0.5 + 0.5, 0.0, 1.0) * std::clamp(1.4 - d, 0.0, 1.0);
      const double core = r < 0.35 ? std::pow(1 - r / 0.35, 1.5) : 0;
      return std::clamp(std::max(star, core), 0.0, 1.0);
    }
    case 1: return std::clamp((1 - r) * edge + 0.5, 0.0, 1.0);                      // disc
    case 2: return std::clamp((0.13 - std::abs(r - 0.85)) * edge + 0.5, 0.0, 1.0);  // ring
    case 3: return r < 1 ? std::pow(1 - r, 2) : 0;                                  // glow
  }
  return 0;
}

using canvas_numbers::clamp_byte;

}  // namespace

// `angle` turns the shape (degrees, counterclockwise), so turning shapes need no rotated copy.
SDL_Surface* make_shape_surface(int shape, int size, double angle) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const double c = std::cos(angle * std::numbers::pi / 180), sn = std::sin(angle * std::numbers::pi / 180);
  SDL_LockSurface(s);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      const double px = (x + 0.5) / size * 2 - 1, py = (y + 0.5) / size * 2 - 1;
      // Screen y points down: a counterclockwise turn of the shape is a clockwise turn of the lookup.
      const double u = px * c - py * sn, v = px * sn + py * c;
      const std::uint32_t a = clamp_byte(shape_alpha(shape, u, v, size) * 255);
      row[x] = (a << 24) | 0x00FFFFFFu;
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

int shape_index(std::string_view name) {
  if (name == fx_spark) return 0;
  if (name == fx_disc) return 1;
  if (name == fx_ring) return 2;
  if (name == fx_glow) return 3;
  return -1;
}

}  // namespace wt
