#include "platform/sdl/pixel_scan.h"

#include <algorithm>

namespace wt {

// A large rectangle of fully opaque pixels around the image's centre (a panel's card inside
// its rounded, shadowed rim); empty when there is none worth copying apart.
SDL_Rect opaque_inside(const std::uint32_t* px, int pitch_px, int w, int h) {
  const int cx = w / 2, cy = h / 2;
  auto opaque = [&](int x, int y) { return (px[y * pitch_px + x] >> 24) == 0xFF; };
  // The opaque run through the centre column on row y, as [l, r).
  auto run = [&](int y, int& l, int& r) {
    l = r = cx;
    if (!opaque(cx, y)) return;
    while (l > 0 && opaque(l - 1, y)) --l;
    while (r < w && opaque(r, y)) ++r;
  };
  int left, right;
  run(cy, left, right);
  int top = cy, bottom = cy + 1;
  const int narrowest = w / 2;  // keep at least half the width
  for (int dir : {-1, 1}) {
    for (int y = dir < 0 ? cy - 1 : cy + 1; y >= 0 && y < h; y += dir) {
      int l, r;
      run(y, l, r);
      if (std::min(r, right) - std::max(l, left) < narrowest) break;
      left = std::max(l, left), right = std::min(r, right);
      (dir < 0 ? top : bottom) = dir < 0 ? y : y + 1;
    }
  }
  if (right - left < narrowest || static_cast<long>(right - left) * (bottom - top) < static_cast<long>(w) * h / 4)
    return {};
  return SDL_Rect{left, top, right - left, bottom - top};
}
SDL_Rect opaque_inside(const SDL_Surface* s) {
  return opaque_inside(static_cast<const std::uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h);
}

// Whether every pixel of a 32-bit surface with alpha is opaque (one without alpha is).
bool all_opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace wt
