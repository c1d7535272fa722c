#pragma once
// The software renderer's window surface, drawn into straight by our own blitters after what
// the renderer has queued: the clip both honour, run-length blits and blended fills. Owns the
// clip; everything else is the renderer's.
#include <SDL.h>

#include <cstdint>

#include "engine/canvas.h"
#include "platform/sdl/turning_blit.h"

namespace wt {

// Blends `h` rows of `w` 32-bit pixels (8 bits a channel) towards a colour: each channel
// becomes channel × keep / 255 plus that channel of `add` (the colour premultiplied by its
// alpha), with SDL's own rounding.
void blend_rows(std::uint8_t* first, int pitch, int w, int h, std::uint32_t add, std::uint8_t keep);

class WindowSurface {
 public:
  explicit WindowSurface(SDL_Renderer* renderer);
  void set_software(bool on) { software_ = on; }
  // The surface the software renderer draws into (32 bits a pixel, no channel narrowed); null
  // on a GPU renderer or while a texture is the target.
  SDL_Surface* target();
  // Whether our own blitters can draw into it (red, green, blue at bits 16, 8, 0).
  bool turn_target_ok();
  // The clip of the renderer's draws and ours alike (null: none).
  void set_clip(const SDL_Rect* r);
  bool clipped() const { return clipped_; }
  const SDL_Rect& clip() const { return clip_; }
  TurnTarget turn_target(SDL_Surface* surface) const;
  // Runs `blit` on the surface, clipped, after what is queued; false when it cannot.
  template <class Blit>
  bool draw_into(Blit&& blit);
  // A run-length encoded image blitted at (x, y), truncated to whole pixels as the renderer does.
  bool blit(SDL_Surface* runs, float x, float y);
  // A large translucent rectangle blended by our own loop (false: small, or no surface).
  bool blend_fill(const SDL_FRect& f, Color c, std::uint8_t alpha);

 private:
  SDL_Renderer* renderer_;
  bool software_ = false;
  bool clipped_ = false;
  SDL_Rect clip_{};
};

template <class Blit>
bool WindowSurface::draw_into(Blit&& blit) {
  SDL_Surface* surface = target();
  if (!surface || SDL_RenderFlush(renderer_) != 0) return false;  // what was queued lies below
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  blit(turn_target(surface));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace wt
