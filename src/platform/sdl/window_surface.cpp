#include "platform/sdl/window_surface.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wt {

WindowSurface::WindowSurface(SDL_Renderer* renderer) : renderer_(renderer) {}

void WindowSurface::set_clip(const SDL_Rect* r) {
  clipped_ = r != nullptr;
  if (r) clip_ = *r;
  SDL_RenderSetClipRect(renderer_, r);
}

TurnTarget WindowSurface::turn_target(SDL_Surface* surface) const {
  TurnTarget t{static_cast<std::uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h};
  if (clipped_) {
    t.x0 = clip_.x;
    t.y0 = clip_.y;
    t.x1 = clip_.x + clip_.w;
    t.y1 = clip_.y + clip_.h;
  }
  return t;
}

SDL_Surface* WindowSurface::target() {
  // The software renderer draws into its window's surface: after a flush of what is queued,
  // drawing straight into it keeps the order of everything drawn.
  if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!window) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Rloss || surface->format->Gloss ||
      surface->format->Bloss)
    return nullptr;
  return surface;
}

bool WindowSurface::turn_target_ok() {
  const SDL_Surface* s = target();
  return s && s->format->Rshift == 16 && s->format->Gshift == 8 && s->format->Bshift == 0;
}

bool WindowSurface::blit(SDL_Surface* runs, float x, float y) {
  // SDL's run-length blit skips transparent runs and copies opaque ones; the renderer's own
  // copy of a texture blends every pixel.
  SDL_Surface* surface = target();
  if (!surface) return false;
  SDL_Rect to{static_cast<int>(x), static_cast<int>(y), runs->w, runs->h};  // truncated, as the renderer does
  if (SDL_RenderFlush(renderer_) != 0) return false;
  // The surface keeps the clip the renderer last drew with: this blit's own is set here.
  SDL_SetClipRect(surface, clipped_ ? &clip_ : nullptr);
  return SDL_BlitSurface(runs, nullptr, surface, &to) == 0;
}

bool WindowSurface::blend_fill(const SDL_FRect& f, Color c, std::uint8_t a) {
  // The software renderer blends a filled rectangle pixel by pixel through a generic routine;
  // a full-screen dimming layer costs several milliseconds that way. Large ones are blended
  // here straight into the window surface the renderer draws to, with the same arithmetic,
  // so the pixels come out the same.
  // SDL turns the float rectangle into whole pixels the same way.
  SDL_Rect rect{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
                std::max(static_cast<int>(f.h), 1)};
  if (static_cast<long>(rect.w) * rect.h < 256 * 256) return false;
  SDL_Surface* surface = target();
  if (!surface) return false;
  const SDL_Rect bounds = clipped_ ? clip_ : SDL_Rect{0, 0, surface->w, surface->h};
  SDL_Rect clip;
  if (!SDL_IntersectRect(&rect, &bounds, &clip)) return true;
  if (SDL_RenderFlush(renderer_) != 0) return false;  // what was queued lies below this layer
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const SDL_PixelFormat& fmt = *surface->format;
  const auto mul = [](unsigned x, unsigned y) { return x * y / 255; };
  // The colour premultiplied by its alpha, at each channel's place; the alpha byte (when
  // there is one) blends towards `a`, as SDL does.
  const std::uint32_t add = (mul(c.r, a) << fmt.Rshift) | (mul(c.g, a) << fmt.Gshift) | (mul(c.b, a) << fmt.Bshift) |
                            (fmt.Amask ? static_cast<std::uint32_t>(a) << fmt.Ashift : 0);
  blend_rows(static_cast<std::uint8_t*>(surface->pixels) + clip.y * surface->pitch + clip.x * 4, surface->pitch, clip.w,
             clip.h, add, static_cast<std::uint8_t>(255 - a));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void blend_rows(std::uint8_t* first, int pitch, int w, int h, std::uint32_t add, std::uint8_t keep) {
  // Each byte in 16-bit arithmetic; x / 255 for x <= 255 * 255 is (x + 1 + (x >> 8)) >> 8,
  // exactly. Four pixels at a time: the compiler leaves the byte loop scalar.
  const std::uint16_t k = keep;
  const std::size_t n = static_cast<std::size_t>(w) * 4;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), factor = _mm_set1_epi16(static_cast<short>(k));
  const __m128i plus = _mm_set1_epi32(static_cast<int>(add));
  auto scale = [&](__m128i v16) {
    const __m128i x = _mm_mullo_epi16(v16, factor);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
#endif
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = first + static_cast<std::ptrdiff_t>(y) * pitch;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
      const __m128i kept = _mm_packus_epi16(scale(_mm_unpacklo_epi8(p, zero)), scale(_mm_unpackhi_epi8(p, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(kept, plus));
    }
#endif
    for (; i < n; ++i) {
      const auto v = static_cast<std::uint16_t>(row[i] * k);
      row[i] = static_cast<std::uint8_t>(((v + 1 + (v >> 8)) >> 8) + static_cast<std::uint8_t>(add >> (8 * (i % 4))));
    }
  }
}

}  // namespace wt
