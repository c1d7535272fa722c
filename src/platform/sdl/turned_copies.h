#pragma once
// Turned images on the software renderer, which would otherwise turn through a surface built
// and freed on every draw: small images keep a copy per angle, a ring of rays keeps copies up
// to a quarter turn, a turned image that stands still is kept turned, and the rest is turned
// by our own blitter straight into the window surface. The copies live with their raster (see
// RasterStore); this draws them and decides which to make.
#include <SDL.h>

#include <cstdint>
#include <functional>

#include "engine/canvas.h"
#include "platform/sdl/raster_store.h"
#include "platform/sdl/window_surface.h"

namespace wt {

class TurnedCopies {
 public:
  using Turned = RasterStore::Turned;
  using Raster = RasterStore::Raster;
  using MakeTexture = std::function<SDL_Texture*(SDL_Surface*)>;
  TurnedCopies(SDL_Renderer* renderer, WindowSurface& surface, MakeTexture make_texture)
      : renderer_(renderer), surface_(surface), make_texture_(std::move(make_texture)) {}
  // The frame being drawn, and whether our own blitters may blend copies and turn images.
  void begin_frame(std::uint64_t frame, bool direct_blit, bool direct_turn) {
    frame_ = frame;
    direct_blit_ = direct_blit;
    direct_turn_ = direct_turn;
  }

  // With pauses between frames, a turned image that stands still is kept turned in them
  // (make_stills) instead of within the frame that finds it standing.
  void set_stills_between_frames(bool on) { stills_between_frames_ = on; }
  // The pause the last frame left before the next: while frames leave none, a standing image
  // is kept turned at once rather than waiting for one.
  void set_last_pause(double ms) { last_pause_ms_ = ms; }
  // Makes the kept images of standing turned rasters for about `budget_ms`; false when none waits.
  bool make_stills(RasterStore& store, double budget_ms);

  // The raster turned by `angle` (counterclockwise) about the pivot, mirrored as asked; null
  // when it is not kept small enough for that.
  const Turned* turned(const Raster& r, double angle, bool flip_x, bool flip_y, double pivot_x, double pivot_y);
  // The image of a ring turned by `angle` about its pixel (pivot_x, pivot_y), which lands on
  // (x, y); false when it cannot be drawn that way.
  bool draw_in_ring(Raster& r, double angle, double x, double y, double pivot_x, double pivot_y, double alpha,
                    Color tint);
  // Whether a turn of the raster by `angle` (0 ... 360) asked for now is drawn filtered (it
  // turns slowly or stands; see turn_direct). Chosen when the draw is asked for, in the order
  // asked, and handed to turn_direct: a draw held back to the end of its frame, or left out
  // where nothing changed, is drawn as its digest says.
  bool choose_filter(Raster& r, double angle);
  // The raster's turning source, made on first need (`remake` gives its pixels when it keeps
  // none of its own); false when there is none.
  bool turn_source(Raster& r, const std::function<SDL_Surface*()>& remake);
  // Draws a turned copy with its pivot at (x, y), scaled by `k`.
  void draw_copy(const Turned& t, double x, double y, double k, double alpha, Color tint);
  // The raster turned by `angle` (counterclockwise) about its pixel (pivot_x, pivot_y), which
  // lands on (x, y), scaled by `scale`; false when it cannot be drawn that way. `remake` gives
  // the raster's pixels when it keeps none of its own. `nearest` draws a scaled, unturned image
  // from its nearest pixels, as the renderer's own scaling does; such an image may also be
  // stretched, `scale_y` down (0: `scale`). `filter`: 1 or 0 as choose_filter chose (-1: chosen
  // here, as choose_filter would).
  bool turn_direct(const Raster& r, double x, double y, double pivot_x, double pivot_y, double angle, double scale,
                   double alpha, Color tint, const std::function<SDL_Surface*()>& remake, bool nearest = false,
                   double scale_y = 0, int filter = -1);

 private:
  SDL_Renderer* renderer_;
  WindowSurface& surface_;
  MakeTexture make_texture_;
  std::uint64_t frame_ = 0;
  bool direct_blit_ = true, direct_turn_ = true;
  bool stills_between_frames_ = false, stills_waiting_ = false;
  double last_pause_ms_ = 0;
};

}  // namespace wt
