#pragma once
// The device the benchmarks measure on: SDL's software renderer offscreen, behind an emulated
// Android display of w x h pixels.
#include <cstdlib>

#include "platform/sdl/sdl_platform.h"

namespace wt {

inline SdlOptions offscreen_device(int w, int h) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  SdlOptions o;
  o.options.display_w = w;
  o.options.display_h = h;
  o.options.os = OsType::android;
  o.options.os_given = true;
  return o;
}

}  // namespace wt
