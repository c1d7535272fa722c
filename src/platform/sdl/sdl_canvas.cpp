#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numbers>

#include "engine/effects.h"
#include "engine/text_util.h"
#include "platform/sdl/canvas_numbers.h"
#include "platform/sdl/effect_shapes.h"
#include "platform/sdl/pixel_scan.h"
#include "platform/sdl/raster_cache.h"

namespace wt {
namespace {

using canvas_numbers::clamp_byte;
using canvas_numbers::finite_all;
using canvas_numbers::normal_degrees;

constexpr double two_pi = 2 * std::numbers::pi;
constexpr int spark_turn_steps = 16;
constexpr int turn_in_advance_max = 128 * 128;  // pixels of an image turned in advance
constexpr int screen_image_min = 1024 * 1024;   // pixels from which an image counts as a screen's background
constexpr std::uint64_t held_frames_max = 600;  // frames art held ahead stays undrawn (a start screen's wait)
constexpr int large_plain_min = 512 * 512;      // pixels from which an image is not run-length encoded
constexpr int ring_draws = 4;                   // turned draws in a frame that make an image a ring
constexpr int ring_image_max = 160 * 160;       // pixels of the largest image kept turned for a ring
constexpr double spark_turn_step = 90.0 / spark_turn_steps;
constexpr int soon_pixels_min = 128 * 128;   // pixels from which a new size of a held image is made ahead
constexpr double raster_budget_screens = 4;  // the rasters' byte bound, in full-screen images

// Drawn into a box out of its aspect by more than half a per cent, an image gets a raster of
// the box's own size; within it, one of its own aspect, scaled.
bool out_of_aspect(double sx, double sy) {
  return std::abs(std::abs(sx) - std::abs(sy)) > 0.005 * std::max(std::abs(sx), std::abs(sy));
}

// The height of a sprite's raster made `w` pixels wide.
int raster_height(const SpriteInfo& info, int w) {
  return std::max(1, static_cast<int>(std::lround(info.height * w / info.width)));
}

SDL_Vertex vertex(float x, float y, Color c, double alpha) {
  return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{c.r, c.g, c.b, clamp_byte(alpha * 255)}, SDL_FPoint{0, 0}};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const ShippedData& shipped, FontFiles fonts, LogFn log)
    : renderer_(renderer),
      shipped_(shipped),
      log_(std::move(log)),
      surface_(renderer),
      turned_(renderer, surface_, [this](SDL_Surface* s) { return make_texture(s); }),
      art_(shipped, log_),
      faces_(std::move(fonts), art_, log_) {
  std::string errors;
  manifest_ = SpriteManifest::load(shipped_, &errors);
  if (!errors.empty()) log_("art: " + errors);
  const char* names[4] = {"fx:spark", "fx:disc", "fx:ring", "fx:glow"};
  for (int i = 0; i < 4; ++i) {
    SpriteInfo& s = shapes_[static_cast<std::size_t>(i)];
    s.name = names[i];
    s.width = s.height = fx_shape_size;
    s.origin_x = s.origin_y = fx_shape_size / 2;
    s.bbox = Rect{0, 0, fx_shape_size, fx_shape_size};
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = std::string_view(info.name) == "software";
  reuse_.set_software(software_);
  rasters_.set_scaling_free(!software_);
  surface_.set_software(software_);
  smooth_ = !software_;
}

void SdlCanvas::prepare_sprite(std::string_view name, int frame, double xscale, double yscale) {
  if (!art_.caching() || !finite_all({xscale, yscale}) || xscale == 0 || yscale == 0) return;
  if (shape_index(name) >= 0) return;  // built-in shapes are quick to make
  const SpriteInfo* info = lookup(name, frame);
  if (!info) return;
  // The size sprite() makes for its first draw (see sprite_raster).
  const double s = ppu_ * std::max(std::abs(xscale), std::abs(yscale));
  const int w = static_cast<int>(std::lround(info->width * s));
  if (w < 1 || w > 4096 || info->height * s > 4096) return;
  art_.name_ahead(*info, frame, w, raster_height(*info, w), false);
}

void SdlCanvas::prepare_sprite_stretched(std::string_view name, int frame, double w, double h) {
  if (!art_.caching() || !finite_all({w, h}) || w == 0 || h == 0) return;
  const SpriteInfo* info = lookup(name, frame);
  if (!info) return;
  // As sprite_stretched chooses.
  const double sx = w / info->width, sy = h / info->height;
  if (!out_of_aspect(sx, sy)) {
    prepare_sprite(name, frame, sx, sy);
    return;
  }
  const int w_px = static_cast<int>(std::lround(std::abs(w) * ppu_)),
            h_px = static_cast<int>(std::lround(std::abs(h) * ppu_));
  if (w_px < 1 || h_px < 1 || w_px > 4096 || h_px > 4096) return;
  art_.name_ahead(*info, frame, w_px, h_px, true);
}

void SdlCanvas::hold_sprite(std::string_view name, int frame, double xscale, double yscale) {
  prepare_sprite(name, frame, xscale, yscale);
  if (!art_.caching() || !finite_all({xscale, yscale}) || xscale == 0 || yscale == 0 || shape_index(name) >= 0) return;
  if (held_named_.emplace(std::string(name), frame, xscale, yscale, false).second)
    held_.push_back(HeldArt{std::string(name), frame, xscale, yscale, false});
}

void SdlCanvas::hold_sprite_stretched(std::string_view name, int frame, double w, double h) {
  prepare_sprite_stretched(name, frame, w, h);
  if (!art_.caching() || !finite_all({w, h}) || w == 0 || h == 0) return;
  if (held_named_.emplace(std::string(name), frame, w, h, true).second)
    held_.push_back(HeldArt{std::string(name), frame, w, h, true});
}

bool SdlCanvas::make_art_ahead(double budget_ms) {
  using clock = std::chrono::steady_clock;
  const auto t0 = clock::now();
  // This screen's standing turned images first, then what is made ahead (reading an image
  // back needs its entry in the disk cache).
  if (turned_.make_stills(rasters_, budget_ms)) return true;
  const double left = budget_ms - std::chrono::duration<double, std::milli>(clock::now() - t0).count();
  if (left <= 0) return true;
  if (art_.make_art_ahead(left)) return true;
  while (!held_.empty() && std::chrono::duration<double, std::milli>(clock::now() - t0).count() < budget_ms) {
    const HeldArt h = std::move(held_.front());
    held_.pop_front();
    int frame = h.frame;
    const SpriteInfo* info = lookup(h.name, frame);
    if (!info) continue;
    // The raster the draw will ask for, made (or read back) now and marked as used this frame.
    const Raster* r = h.stretched ? stretched_sprite_raster(h.name, frame, *info, h.a, h.b)
                                  : sprite_raster(h.name, frame, *info, ppu_ * std::max(std::abs(h.a), std::abs(h.b)));
    if (r) const_cast<Raster&>(*r).held_until = frame_ + held_frames_max;
  }
  return !held_.empty();
}

SdlCanvas::~SdlCanvas() = default;

std::size_t SdlCanvas::sprite_textures() const { return rasters_.sprite_count(); }
std::size_t SdlCanvas::text_textures() const { return rasters_.text_count(); }

void SdlCanvas::log_once(const std::string& line) {
  if (logged_.emplace(line, true).second) log_(line);
}

void SdlCanvas::begin_frame(int w, int h, double lw, double lh, Color clear, double left) {
  ++frame_;
  turned_.begin_frame(frame_, direct_blit_, direct_turn_);
  out_w_ = w;
  out_h_ = h;
  const int iw = std::max(1, w), ih = std::max(1, h);
  if (lw <= 0 || lh <= 0) lw = 1440, lh = 1440.0 * ih / iw;
  ppu_ = std::min(iw / lw, ih / lh);
  const double view_x = (iw - lw * ppu_) / 2;
  ox_ = view_x - left * ppu_;
  oy_ = (ih - lh * ppu_) / 2;
  // A window of another shape than the game (resized on the desktop) shows bars beside it:
  // nothing the game draws past its edges (a walker coming in) lands there.
  const int ax = static_cast<int>(std::lround(view_x)), ay = static_cast<int>(std::lround(oy_));
  const int aw = static_cast<int>(std::lround(lw * ppu_)), ah = static_cast<int>(std::lround(lh * ppu_));
  area_ = SDL_Rect{ax, ay, std::min(aw, w - ax), std::min(ah, h - ay)};
  area_clip_ = ax > 0 || ay > 0 || area_.w < w || area_.h < h;
  surface_.set_clip(area_clip_ ? &area_ : nullptr);
  // The clear waits for the first drawing: a full-screen opaque background makes it needless.
  clear_ = clear;
  clear_pending_ = true;
  // Everything a draw's pixels depend on besides its own arguments.
  frame_digest_ =
      Digest{}
          .add(w)
          .add(h)
          .add(ppu_)
          .add(ox_)
          .add(oy_)
          .add(clear)
          .add(static_cast<std::uint64_t>(smooth_) | direct_fill_ << 1 | direct_blit_ << 2 | direct_turn_ << 3)
          .done();
  reuse_.begin_frame(w, h, frame_digest_);
}

SDL_Surface* SdlCanvas::reuse_surface() {
  if (!reuse_.enabled() || !software_) return nullptr;
  SDL_Surface* s = surface_.target();
  return s && s->w == out_w_ && s->h == out_h_ && s->format->BytesPerPixel == 4 ? s : nullptr;
}

// The pixels a sprite may touch: its box, or turned, the circle about its origin that holds it.
FrameReuse::Box SdlCanvas::sprite_box(const SpriteInfo& info, double x, double y, double xscale, double yscale,
                                      double angle) const {
  const double w = info.width * std::abs(xscale) * ppu_, h = info.height * std::abs(yscale) * ppu_;
  const double cx = (xscale < 0 ? info.width - info.origin_x : info.origin_x) * std::abs(xscale) * ppu_;
  const double cy = (yscale < 0 ? info.height - info.origin_y : info.origin_y) * std::abs(yscale) * ppu_;
  const double px = to_px_x(x), py = to_px_y(y);
  if (std::fmod(angle, 360.0) == 0) return pixel_box(px - cx, py - cy, px - cx + w, py - cy + h);
  const double reach = std::hypot(std::max(cx, w - cx), std::max(cy, h - cy));
  return pixel_box(px - reach, py - reach, px + reach, py + reach);
}

FrameReuse::Box SdlCanvas::pixel_box(double x0, double y0, double x1, double y1) const {
  // Two pixels more on every side: rounding, filtering and outlines stay inside.
  auto lo = [](double v) { return static_cast<int>(std::clamp(std::floor(v) - 2, -1e6, 1e6)); };
  auto hi = [](double v) { return static_cast<int>(std::clamp(std::ceil(v) + 2, -1e6, 1e6)); };
  return FrameReuse::Box{lo(std::min(x0, x1)), lo(std::min(y0, y1)), hi(std::max(x0, x1)), hi(std::max(y0, y1))};
}

void SdlCanvas::clear_if_pending() {
  if (!clear_pending_) return;
  clear_pending_ = false;
  // (SDL's clear ignores the clip: the bars beside the game's area are cleared too.)
  if (surface_.clipped() && !clip_is_area()) {
    fill_clear(&surface_.clip(), 1);  // a clear ignores the clip
    return;
  }
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlCanvas::fill_clear(const SDL_Rect* rects, int n) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
  SDL_RenderFillRects(renderer_, rects, n);
}

void SdlCanvas::finish_frame() {
  reuse_.finish_frame();
  clear_if_pending();
}

bool SdlCanvas::flush() { return SDL_RenderFlush(renderer_) == 0; }

void SdlCanvas::set_clip(const SDL_Rect* r) {
  // Within the game's area whatever the clip asked for.
  SDL_Rect within;
  if (!area_clip_) surface_.set_clip(r);
  else if (!r) surface_.set_clip(&area_);
  else if (SDL_IntersectRect(r, &area_, &within)) surface_.set_clip(&within);
  else surface_.set_clip(&(within = SDL_Rect{area_.x, area_.y, 0, 0}));
}

bool SdlCanvas::clip_is_area() const {
  const SDL_Rect& c = surface_.clip();
  return area_clip_ && c.x == area_.x && c.y == area_.y && c.w == area_.w && c.h == area_.h;
}

bool SdlCanvas::fill_direct(const SDL_FRect& f, Color c, std::uint8_t a) {
  return direct_fill_ && surface_.blend_fill(f, c, a);
}

bool SdlCanvas::blit_runs(const Raster& r, float x, float y) {
  return r.runs && direct_blit_ && surface_.blit(r.runs.get(), x, y);
}

bool SdlCanvas::take_pending_clear() {
  const bool was = clear_pending_;
  clear_pending_ = false;
  return was;
}

void SdlCanvas::end_frame() {
  reuse_.end_frame();
  // What the screen draws fits in a few screens' worth of pixels; what it no longer draws goes
  // once the rasters hold more than that.
  rasters_.set_budget(static_cast<std::size_t>(raster_budget_screens * out_w_ * out_h_ * 4));
  rasters_.end_frame(frame_);
}

void SdlCanvas::release_unused(bool new_screen) {
  rasters_.release_unused_after(frame_ + 1);
  if (!new_screen) return;
  // Draws held back this frame still refer to their rasters: drawn now, before any goes; the
  // saved lower layers of the last screen are of no use on the next.
  reuse_.forget_screen();
  // The last screen's backgrounds go at once, before the next screen's are made: the two
  // screens' largest images together would set the peak of memory. (Smaller images are often
  // shared, a head-up display say, and stay until the next screen has shown which it uses.)
  rasters_.drop_sprites_of(screen_image_min, frame_);
}

void SdlCanvas::release_all() { rasters_.clear(); }

std::size_t SdlCanvas::drop_textures() {
  // Draws held back refer to their rasters: drawn before any goes (into a frame that is lost).
  reuse_.forget_screen();
  const std::size_t n = rasters_.textures();
  // A GPU raster keeps no pixels besides its texture: each is made again from the art source
  // (the disk cache gives it back without rasterising) at the size it was drawn.
  rasters_.clear();
  return n;
}

SdlCanvas::Raster SdlCanvas::make_raster(SDL_Surface* surface, int size, bool blit_whole, bool for_turning) {
  Raster r;
  r.serial = rasters_.next_serial();
  r.size = size;
  if (!surface) return r;
  SurfacePtr source(surface);
  r.w = surface->w;
  r.h = surface->h;
  // Large images that are not opaque are held as a plain premultiplied image and blended by
  // our own loop: run-length encoded, an image with many translucent pixels (a backdrop's
  // glow, a background's soft edge) takes more room than its plain pixels, and SDL's encoder
  // asks for far more while it works.
  const bool large = r.w * r.h >= large_plain_min && blit_whole && !for_turning && software_;
  const bool large_opaque = large && all_opaque(surface);
  if ((for_turning || (large && !large_opaque)) && software_ && direct_turn_ && surface_.target()) {
    SurfacePtr argb{surface->format->format == SDL_PIXELFORMAT_ARGB8888
                        ? source.release()
                        : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)};
    if (argb && SDL_LockSurface(argb.get()) == 0) {
      r.turn = make_turn_source(argb->pixels, argb->pitch, argb->w, argb->h);
      SDL_UnlockSurface(argb.get());
      if (!r.turn.empty()) return r;
    }
    if (!source) source = std::move(argb);
    if (!source) return r;
  }
  if (software_ && r.w * r.h <= turn_in_advance_max)
    r.pixels.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
  // Full-screen backgrounds are usually opaque: copying them without blending is much cheaper
  // in the software renderer.
  if (software_ && r.w * r.h >= 64 * 64) {
    // Art comes as ARGB8888 already (rasterised or read back from the cache): no copy then.
    SurfacePtr argb{surface->format->format == SDL_PIXELFORMAT_ARGB8888
                        ? source.release()
                        : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)};
    if (!source) surface = argb.get();
    if (argb) {
      r.opaque = large ? large_opaque : all_opaque(argb.get());  // (a large one was looked at above)
      SDL_LockSurface(argb.get());
      if (!r.opaque && r.w * r.h >= 256 * 256) r.inner = opaque_inside(argb.get());
      SDL_UnlockSurface(argb.get());
      if (SDL_Surface* target = blit_whole && !r.opaque ? surface_.target() : nullptr) {
        // Kept run-length encoded for blitting directly. SDL encodes on the first blit and
        // then frees the plain pixels: one blit of a pixel into a scratch surface of the
        // target's format does that now. The texture is made only if the image is ever drawn
        // scaled or turned, so a sprite is held once, and compressed.
        SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_BLEND);
        SurfacePtr scratch(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, target->format->format));
        SDL_Rect one{0, 0, 1, 1};
        if (scratch && SDL_SetSurfaceRLE(argb.get(), 1) == 0 &&
            SDL_BlitSurface(argb.get(), &one, scratch.get(), nullptr) == 0)
          r.runs = std::move(argb);
      }
    }
    if (!r.runs && !source) source = std::move(argb);  // still the pixels of the texture below
  }
  if (!r.runs && source) {
    r.tex.reset(make_texture(source.get()));
    set_up_texture(r.tex.get());
  }
  return r;
}

SDL_Texture* SdlCanvas::make_texture(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  textures_made_ += t != nullptr;
  // WT_TEXTURE_LOG=1: every texture made, named by the image or text last asked for (finding
  // what a GPU uploads in steady frames).
  static const bool log_textures = SDL_getenv("WT_TEXTURE_LOG") != nullptr;
  if (log_textures && surface)
    log_("texture: frame " + std::to_string(frame_) + " " + key_ + " " + std::to_string(surface->w) + "x" +
         std::to_string(surface->h));
  return t;
}

void SdlCanvas::set_up_texture(SDL_Texture* t) const {
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Texture* SdlCanvas::texture_of(const Raster& cr) {
  Raster& r = const_cast<Raster&>(cr);  // the texture is the raster's own, made on first need
  if (!r.tex && r.runs) {
    r.tex.reset(make_texture(r.runs.get()));
    set_up_texture(r.tex.get());
  } else if (!r.tex && !r.turn.empty()) {
    // Only the turning source is left (a turning image drawn some other way, say mirrored):
    // its pixels back to straight alpha.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, r.turn.w, r.turn.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    for (int y = 0; y < r.turn.h; ++y) {
      const std::uint32_t* from = r.turn.px.data() + static_cast<std::size_t>(y + 1) * (r.turn.w + 2) + 1;
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < r.turn.w; ++x) {
        const std::uint32_t p = from[x], a = p >> 24;
        auto un = [a](std::uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
        to[x] = a == 0 ? 0 : a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
      }
    }
    r.tex.reset(make_texture(s.get()));
    set_up_texture(r.tex.get());
  }
  return r.tex.get();
}

const SpriteInfo* SdlCanvas::shape_info(std::string_view name) const {
  const int i = shape_index(name);
  return i < 0 ? nullptr : &shapes_[static_cast<std::size_t>(i)];
}

const SdlCanvas::Raster* SdlCanvas::sprite_raster(std::string_view name, int frame, const SpriteInfo& info,
                                                  double px_per_unit) {
  key_.assign(name);
  key_ += '#';
  key_ += std::to_string(frame);
  Sized& s = rasters_.sprite(key_);
  const int exact = static_cast<int>(std::lround(info.width * px_per_unit));
  if (exact > 4096 || info.height * px_per_unit > 4096) return nullptr;
  const int shape = shape_index(name);
  if (shape >= 0) {
    // Shapes are cheap to make: on the software renderer small ones exactly at their size (an
    // unscaled copy is the fastest draw there), large ones on a ladder of ~19 % steps; a GPU
    // scales for nothing, so there every size is on the ladder and particles that shrink
    // upload no texture per pixel size. `frame` carries the turn step. Their sizes are
    // bounded by the ladder, not by sizes_per_image.
    s.shape = true;
    const int want =
        software_ && exact <= 96
            ? std::max(2, exact)
            : static_cast<int>(std::ceil(std::pow(1.19, std::ceil(std::log(std::max(2, exact)) / std::log(1.19)))));
    for (Raster& r : s.rasters)
      if (r.size == want) {
        r.last_used = frame_;
        return &r;
      }
    Raster r = make_raster(make_shape_surface(shape, want, frame * spark_turn_step), want);
    if (!r.tex) return nullptr;
    r.last_used = frame_;
    s.rasters.push_back(std::move(r));
    return &s.rasters.back();
  }
  return rasters_.choose(
      frame_, s, exact, [&](int w) { return art_.width_held(info, frame, w); },
      [&](int w) {
        return make_raster(art_.rasterise(info, frame, w, raster_height(info, w), false), w, true,
                           turning_.contains(std::string(name)));
      },
      // Only where paced frames leave pauses to make it in.
      [&](int w) {
        return w * raster_height(info, w) >= soon_pixels_min && makes_art_ahead() &&
               art_.wanted_soon(info, frame, w, raster_height(info, w), false);
      });
}

void SdlCanvas::prepare_turning(std::string_view name) {
  if (!turning_.contains(std::string(name))) turning_.emplace(name);
}

const SdlCanvas::Raster* SdlCanvas::stretched_raster(std::string_view name, int frame, const SpriteInfo& info, int w_px,
                                                     int h_px) {
  key_.assign(name);
  key_ += '#';
  key_ += std::to_string(frame);
  key_ += '~';
  key_ += std::to_string(h_px * 4096 / std::max(1, w_px));  // the shape, so sizes of one shape share an entry
  Sized& s = rasters_.sprite(key_);
  if (w_px > 4096 || h_px > 4096) return nullptr;
  return rasters_.choose(
      frame_, s, w_px, [](int) { return 0; },
      [&](int w) {
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<double>(h_px) * w / w_px)));
        return make_raster(art_.rasterise(info, frame, w, h, true), w, true);
      });
}

void SdlCanvas::draw_raster(const Raster& r, const SpriteInfo& info, double x, double y, double sx, double sy,
                            double angle, double alpha, Color tint, int filter) {
  // sx, sy: pixels per image unit, negative to mirror.
  const_cast<Raster&>(r).held_until = 0;
  const_cast<Raster&>(r).drawn = true;
  SDL_Texture* tex = nullptr;
  const double w = info.width * std::abs(sx), h = info.height * std::abs(sy);
  const double cx = (sx < 0 ? info.width - info.origin_x : info.origin_x) * std::abs(sx);
  const double cy = (sy < 0 ? info.height - info.origin_y : info.origin_y) * std::abs(sy);
  const double px = to_px_x(x), py = to_px_y(y);
  // Off-screen: the farthest corner from the pivot bounds the turned image.
  const double reach = std::hypot(std::max(cx, w - cx), std::max(cy, h - cy));
  if (px + reach < 0 || py + reach < 0 || px - reach > out_w_ || py - reach > out_h_) return;
  SDL_FRect dst{static_cast<float>(px - cx), static_cast<float>(py - cy), static_cast<float>(w), static_cast<float>(h)};
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360;
  const int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
  if ((a == 0 || a == 360) && flip == 0) {
    // A raster made for this size (within the rounding of its pixel size) is copied at its
    // own size: a destination a fraction of a pixel off sends the software renderer down
    // its scaling path, which costs about twice an exact copy.
    if (std::abs(w - r.w) < 1 && std::abs(h - r.h) < 1) {
      dst.w = static_cast<float>(r.w);
      dst.h = static_cast<float>(r.h);
    }
    const bool opaque = r.opaque && alpha >= 1 && tint == white;
    if (clear_pending_ && opaque && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(out_w_) &&
        dst.y + dst.h >= static_cast<float>(out_h_))
      clear_pending_ = false;  // this copy covers every pixel the clear would have set
    clear_if_pending();
    const bool exact = dst.w == static_cast<float>(r.w) && dst.h == static_cast<float>(r.h);
    if (exact && alpha >= 1 && tint == white && r.w * r.h >= FrameReuse::occluder_share_min * out_w_ * out_h_) {
      // A large image held for our own blitter has its opaque inside found when first drawn
      // at its own size: not for every size a growing panel passes through.
      Raster& card = const_cast<Raster&>(r);
      if (!card.inner_known && !card.turn.empty() && card.inner.w == 0)
        card.inner = opaque_inside(card.turn.px.data() + card.turn.w + 3, card.turn.w + 2, card.turn.w, card.turn.h);
      card.inner_known = true;
      if (r.inner.w > 0)
        reuse_.note_occluder(
            SDL_Rect{static_cast<int>(dst.x) + r.inner.x, static_cast<int>(dst.y) + r.inner.y, r.inner.w, r.inner.h});
    }
    if (exact && !opaque && alpha >= 1 && tint == white && blit_runs(r, dst.x, dst.y)) return;
    // Scaled, tinted or faded, the software renderer would go through its generic per-pixel
    // blending (the scaling one costs several times a copy): drawn from the image's turning
    // source instead, made on first need. An image that turns keeps only that source, so it
    // is drawn this way unturned too.
    // (At its own size, the scale is exactly one: a fraction off would send it down the
    // scaled path, row by gathered row, and keep a large card's inside from being copied.)
    const double kx = exact ? 1.0 : w / r.w, ky = exact ? 1.0 : h / r.h;
    // (Stretched too: a balloon whose width wobbles.)
    if (software_ && !(opaque && exact) &&
        turned_.turn_direct(r, px, py, cx / kx, cy / ky, 0, kx, alpha, tint, nullptr, true,
                            std::abs(kx - ky) < 0.02 * kx ? 0 : ky))
      return;
    tex = texture_of(r);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, clamp_byte(alpha * 255));
    if (r.opaque) SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (r.inner.w > 0 && alpha >= 1 && exact) {
      // Blend only the rim; the opaque inside is a plain copy (the same pixels, far cheaper).
      const SDL_Rect& in = r.inner;
      const SDL_Rect rim[4] = {{0, 0, r.w, in.y},
                               {0, in.y + in.h, r.w, r.h - in.y - in.h},
                               {0, in.y, in.x, in.h},
                               {in.x + in.w, in.y, r.w - in.x - in.w, in.h}};
      for (const SDL_Rect& part : rim) {
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_FRect to{dst.x + static_cast<float>(part.x), dst.y + static_cast<float>(part.y),
                           static_cast<float>(part.w), static_cast<float>(part.h)};
        SDL_RenderCopyF(renderer_, r.tex.get(), &part, &to);
      }
      SDL_SetTextureBlendMode(r.tex.get(), SDL_BLENDMODE_NONE);
      const SDL_FRect to{dst.x + static_cast<float>(in.x), dst.y + static_cast<float>(in.y), static_cast<float>(in.w),
                         static_cast<float>(in.h)};
      SDL_RenderCopyF(renderer_, r.tex.get(), &in, &to);
      SDL_SetTextureBlendMode(r.tex.get(), SDL_BLENDMODE_BLEND);
      return;
    }
    SDL_RenderCopyF(renderer_, r.tex.get(), nullptr, &dst);
    return;
  }
  clear_if_pending();
  const double kx = w / r.w, ky = h / r.h;
  // Images are turned straight into the screen: a copy per angle, even of tiny ones, held
  // tens of megabytes in a celebration's confetti, and turning them directly costs about as
  // much as copying. One image drawn turned many times a frame is a ring (of rays turning
  // slowly, which needs every angle within two seconds, or the pieces of confetti of one
  // look): it keeps copies up to a quarter turn, each drawn at four angles.
  if (flip == 0 && std::abs(kx - ky) < 0.02 * kx) {
    Raster& ring = const_cast<Raster&>(r);
    if (ring.turns_frame != frame_) ring.turns_frame = frame_, ring.turns_in_frame = 0;
    if (++ring.turns_in_frame >= ring_draws && r.w * r.h <= ring_image_max) ring.in_ring = true;
    if (ring.in_ring && std::abs(kx - 1) < 0.03 && turned_.draw_in_ring(ring, a, px, py, cx / kx, cy / ky, alpha, tint))
      return;
    if (turned_.turn_direct(r, px, py, cx / kx, cy / ky, a, kx, alpha, tint, nullptr, false, 0, filter)) return;
  }
  tex = texture_of(r);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, clamp_byte(alpha * 255));
  if (r.opaque) SDL_SetTextureBlendMode(r.tex.get(), SDL_BLENDMODE_BLEND);
  if (std::abs(kx - ky) < 0.02 * kx) {
    if (const Turned* t = turned_.turned(r, a, sx < 0, sy < 0, cx / kx, cy / ky)) {
      turned_.draw_copy(*t, px, py, kx, alpha, tint);
      return;
    }
  }
  SDL_FPoint c{static_cast<float>(cx), static_cast<float>(cy)};
  SDL_RenderCopyExF(renderer_, r.tex.get(), nullptr, &dst, -a, &c, static_cast<SDL_RendererFlip>(flip));
}

void SdlCanvas::sprite(std::string_view name, int frame, double x, double y, double xscale, double yscale, double angle,
                       double alpha, Color tint) {
  if (!finite_all({x, y, xscale, yscale, angle, alpha})) return;
  if (alpha <= 0 || xscale == 0 || yscale == 0) return;
  if (const int shape = shape_index(name); shape >= 0) {
    // Round shapes look the same at every angle; the four-pointed spark repeats every 90°, so
    // a turned spark is a pre-turned raster: no rotation at draw time, which is costly in the
    // software renderer and these are drawn by the hundred.
    const SpriteInfo& info = shapes_[static_cast<std::size_t>(shape)];
    int step = 0;
    if (shape == 0) {
      double a = std::fmod(angle, 90.0);
      if (a < 0) a += 90;
      step = static_cast<int>(std::lround(a / spark_turn_step)) % spark_turn_steps;
    }
    const double s = ppu_ * std::max(std::abs(xscale), std::abs(yscale));
    if (const Raster* r = sprite_raster(name, step, info, s))
      reuse_.call(Digest{}
                      .add(1)
                      .add(r->serial)
                      .add(x)
                      .add(y)
                      .add(xscale)
                      .add(yscale)
                      .add(alpha)
                      .add(tint)
                      .add(static_cast<int>(r->drawn))
                      .done(),
                  sprite_box(info, x, y, xscale, yscale, 0), r->w * r->h,
                  [this, r, &info, x, y, xscale, yscale, alpha, tint] {
                    draw_raster(*r, info, x, y, xscale * ppu_, yscale * ppu_, 0, std::min(alpha, 1.0), tint);
                  });
    return;
  }
  const SpriteInfo* info = lookup(name, frame);
  if (!info) return;
  const double s = ppu_ * std::max(std::abs(xscale), std::abs(yscale));
  const Raster* r = sprite_raster(name, frame, *info, s);
  if (!r) return;
  const int filter = angle == 0 ? -1 : turned_.choose_filter(const_cast<Raster&>(*r), normal_degrees(angle));
  reuse_.call(Digest{}
                  .add(2)
                  .add(r->serial)
                  .add(x)
                  .add(y)
                  .add(xscale)
                  .add(yscale)
                  .add(angle)
                  .add(alpha)
                  .add(tint)
                  .add(filter)
                  .add(static_cast<int>(r->in_ring) | static_cast<int>(r->drawn) << 1)
                  .done(),
              sprite_box(*info, x, y, xscale, yscale, angle), info->width * info->height * s * s,
              [this, r, info, x, y, xscale, yscale, angle, alpha, tint, filter] {
                draw_raster(*r, *info, x, y, xscale * ppu_, yscale * ppu_, angle, std::min(alpha, 1.0), tint, filter);
              });
}

const SpriteInfo* SdlCanvas::lookup(std::string_view name, int& frame) {
  const SpriteInfo* info = shape_info(name);
  if (!info) info = manifest_.find(name);
  if (!info) {
    log_once("art: unknown sprite " + std::string(name));
    return nullptr;
  }
  frame %= info->frames;
  if (frame < 0) frame += info->frames;
  return info;
}

const SdlCanvas::Raster* SdlCanvas::stretched_sprite_raster(std::string_view name, int frame, const SpriteInfo& info,
                                                            double w, double h) {
  const double sx = w / info.width, sy = h / info.height;
  if (out_of_aspect(sx, sy))
    return stretched_raster(name, frame, info, static_cast<int>(std::lround(std::abs(w) * ppu_)),
                            static_cast<int>(std::lround(std::abs(h) * ppu_)));
  return sprite_raster(name, frame, info, ppu_ * std::max(std::abs(sx), std::abs(sy)));
}

void SdlCanvas::sprite_stretched(std::string_view name, int frame, double x, double y, double w, double h,
                                 double alpha) {
  if (!finite_all({x, y, w, h, alpha}) || alpha <= 0 || w == 0 || h == 0) return;
  const SpriteInfo* info = lookup(name, frame);
  if (!info) return;
  const double sx = w / info->width, sy = h / info->height;
  const Raster* r = stretched_sprite_raster(name, frame, *info, w, h);
  if (!r) return;
  // The box's top-left is (x, y): place the origin accordingly.
  reuse_.call(
      Digest{}.add(3).add(r->serial).add(x).add(y).add(w).add(h).add(alpha).add(static_cast<int>(r->drawn)).done(),
      pixel_box(to_px_x(x), to_px_y(y), to_px_x(x + w), to_px_y(y + h)), std::abs(w * h) * ppu_ * ppu_,
      [this, r, info, x, y, sx, sy, alpha] {
        draw_raster(*r, *info, x + info->origin_x * sx, y + info->origin_y * sy, sx * ppu_, sy * ppu_, 0,
                    std::min(alpha, 1.0), white);
      });
}

void SdlCanvas::geometry(const std::vector<SDL_Vertex>& v) {
  if (v.empty()) return;
  Digest d;
  d.add(5);
  float l = v[0].position.x, r = l, t = v[0].position.y, b = t;
  for (const SDL_Vertex& p : v) {
    d.add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(p.position.x)) << 32 |
          std::bit_cast<std::uint32_t>(p.position.y));
    d.add(static_cast<std::uint64_t>(p.color.r) << 24 | p.color.g << 16 | p.color.b << 8 | p.color.a);
    l = std::min(l, p.position.x), r = std::max(r, p.position.x), t = std::min(t, p.position.y),
    b = std::max(b, p.position.y);
  }
  reuse_.call(d.done(), pixel_box(l, t, r, b), static_cast<double>(r - l) * (b - t), [this, v] {
    clear_if_pending();
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
  });
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) {
  if (alpha <= 0 || !finite_all({x1, y1, x2, y2, alpha})) return;
  reuse_.call(Digest{}.add(6).add(x1).add(y1).add(x2).add(y2).add(c).add(alpha).add(static_cast<int>(outline)).done(),
              pixel_box(to_px_x(x1), to_px_y(y1), to_px_x(x2), to_px_y(y2)),
              std::abs((x2 - x1) * (y2 - y1)) * ppu_ * ppu_ * (outline ? 0.05 : 1),
              [this, x1, y1, x2, y2, c, alpha, outline] { draw_rect(x1, y1, x2, y2, c, alpha, outline); });
}

void SdlCanvas::draw_rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) {
  clear_if_pending();
  const std::uint8_t a = clamp_byte(std::min(alpha, 1.0) * 255);
  SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
  const float l = static_cast<float>(to_px_x(std::min(x1, x2))), t = static_cast<float>(to_px_y(std::min(y1, y2)));
  const float r = static_cast<float>(to_px_x(std::max(x1, x2))), b = static_cast<float>(to_px_y(std::max(y1, y2)));
  if (!outline) {
    SDL_FRect f{l, t, r - l, b - t};
    if (a < 255 && fill_direct(f, c, a)) return;
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  const float th = static_cast<float>(std::max(1.0, 4 * ppu_));
  SDL_FRect sides[4] = {
      {l, t, r - l, th}, {l, b - th, r - l, th}, {l, t + th, th, b - t - 2 * th}, {r - th, t + th, th, b - t - 2 * th}};
  SDL_RenderFillRectsF(renderer_, sides, 4);
}

void SdlCanvas::circle(double x, double y, double radius, Color c, double alpha, bool outline) {
  if (alpha <= 0 || !finite_all({x, y, radius, alpha}) || radius <= 0) return;
  if (!outline) {
    const double sc = 2 * radius / fx_shape_size;
    sprite(fx_disc, 0, x, y, sc, sc, 0, alpha, c);
    return;
  }
  // An outline of constant thickness: a ring of triangles.
  const double rp = radius * ppu_, th = std::max(1.0, 4 * ppu_);
  const int n = std::clamp(static_cast<int>(rp / 2), 16, 160);
  const double cx = to_px_x(x), cy = to_px_y(y);
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<std::size_t>(n) * 6);
  for (int i = 0; i < n; ++i) {
    const double a0 = two_pi * i / n, a1 = two_pi * (i + 1) / n;
    auto p = [&](double a, double r) {
      return vertex(static_cast<float>(cx + std::cos(a) * r), static_cast<float>(cy + std::sin(a) * r), c,
                    std::min(alpha, 1.0));
    };
    const SDL_Vertex o0 = p(a0, rp), o1 = p(a1, rp), i0 = p(a0, rp - th), i1 = p(a1, rp - th);
    v.insert(v.end(), {o0, o1, i0, i0, o1, i1});
  }
  geometry(v);
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
  if (alpha <= 0 || !finite_all({x1, y1, x2, y2, alpha})) return;
  const double ax = to_px_x(x1), ay = to_px_y(y1), bx = to_px_x(x2), by = to_px_y(y2);
  const double len = std::hypot(bx - ax, by - ay);
  if (len <= 0) return;
  const double half = std::max(0.5, width * ppu_ / 2);
  const double nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
  const double al = std::min(alpha, 1.0);
  auto p = [&](double px, double py) { return vertex(static_cast<float>(px), static_cast<float>(py), c, al); };
  geometry({p(ax + nx, ay + ny), p(bx + nx, by + ny), p(ax - nx, ay - ny), p(ax - nx, ay - ny), p(bx + nx, by + ny),
            p(bx - nx, by - ny)});
}

std::size_t SdlCanvas::turning_bytes() const { return rasters_.turning_bytes(); }

std::vector<std::pair<std::string, std::size_t>> SdlCanvas::largest_holders(std::size_t n) const {
  return rasters_.largest_holders(n, frame_);
}

void SdlCanvas::rounded_rect(double x1, double y1, double x2, double y2, double radius, Color c, double alpha) {
  const double l = to_px_x(std::min(x1, x2)), t = to_px_y(std::min(y1, y2));
  const double r = to_px_x(std::max(x1, x2)), b = to_px_y(std::max(y1, y2));
  const double rad = std::min({radius * ppu_, (r - l) / 2, (b - t) / 2});
  const double al = std::min(alpha, 1.0);
  const double cxs[4] = {r - rad, l + rad, l + rad, r - rad}, cys[4] = {t + rad, t + rad, b - rad, b - rad};
  // A fan around the centre through the four quarter circles.
  std::vector<SDL_FPoint> rim;
  const int steps = 10;
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i <= steps; ++i) {
      const double a = (q + static_cast<double>(i) / steps) * two_pi / 4;
      rim.push_back({static_cast<float>(cxs[q] + std::cos(a) * rad), static_cast<float>(cys[q] - std::sin(a) * rad)});
    }
  const float mx = static_cast<float>((l + r) / 2), my = static_cast<float>((t + b) / 2);
  std::vector<SDL_Vertex> v;
  for (std::size_t i = 0; i < rim.size(); ++i) {
    const SDL_FPoint& p = rim[i];
    const SDL_FPoint& q = rim[(i + 1) % rim.size()];
    v.push_back(vertex(mx, my, c, al));
    v.push_back(vertex(p.x, p.y, c, al));
    v.push_back(vertex(q.x, q.y, c, al));
  }
  geometry(v);
}

}  // namespace wt
