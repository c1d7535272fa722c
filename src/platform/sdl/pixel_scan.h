#pragma once
// What a raster's pixels show that makes drawing it cheaper: opaque throughout (copied without
// blending), or a large opaque inside (blended only at its rim, and hiding what lies under it).
#include <SDL.h>

#include <cstdint>

namespace wt {

// A large rectangle of fully opaque pixels around the image's centre (a panel's card inside
// its rounded, shadowed rim); empty when there is none worth copying apart.
SDL_Rect opaque_inside(const std::uint32_t* px, int pitch_px, int w, int h);
SDL_Rect opaque_inside(const SDL_Surface* s);
// Whether every pixel of a 32-bit surface with alpha is opaque (one without alpha is).
bool all_opaque(SDL_Surface* s);

}  // namespace wt
