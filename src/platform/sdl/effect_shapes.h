#pragma once
// The pixels of the built-in effect shapes (spark, disc, ring, glow): drawn by the hundred, so
// made by our own code at the sizes drawn rather than rasterised from art.
#include <SDL.h>

#include <string_view>

namespace wt {

// 0 spark, 1 disc, 2 ring, 3 glow; -1 for any other sprite name.
int shape_index(std::string_view name);
// The shape `size` pixels square, white with its coverage as alpha, turned by `angle` (degrees,
// counterclockwise) so turning shapes need no rotated copy; the caller owns it.
SDL_Surface* make_shape_surface(int shape, int size, double angle);

}  // namespace wt
