#include "platform/sdl/turned_copies.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/sdl/canvas_numbers.h"

namespace wt {
namespace {

constexpr double turn_step = 2;            // degrees between the angles turned in advance
constexpr double fast_turn_degrees = 1.5;  // turning more than this a frame, turned images are not filtered
constexpr double pause_for_stills_ms = 1;  // the least pause worth waiting for

using canvas_numbers::clamp_byte;

}  // namespace

const TurnedCopies::Turned* TurnedCopies::turned(const Raster& cr, double angle, bool flip_x, bool flip_y,
                                                 double pivot_x, double pivot_y) {
  if (!cr.pixels) return nullptr;
  Raster& r = const_cast<Raster&>(cr);  // the cache of turned copies belongs to the raster
  const int steps = static_cast<int>(360 / turn_step);
  const int step = static_cast<int>(std::lround(angle / turn_step)) % steps;
  const auto fpx = static_cast<float>(std::round(pivot_x * 2) / 2),
             fpy = static_cast<float>(std::round(pivot_y * 2) / 2);
  for (Turned& t : r.turned)
    if (t.step == step && t.flip_x == flip_x && t.flip_y == flip_y && t.pivot_x == fpx && t.pivot_y == fpy) {
      t.last_used = frame_;
      return &t;
    }
  const double rad = step * turn_step * std::numbers::pi / 180, c = std::cos(rad), s = std::sin(rad);
  // Bounds of the turned image about the pivot (screen y points down, angles count counterclockwise).
  double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
  for (auto [u, v] : {std::pair{0.0, 0.0}, {1.0 * r.w, 0.0}, {1.0 * r.w, 1.0 * r.h}, {0.0, 1.0 * r.h}}) {
    const double dx = u - fpx, dy = v - fpy;
    const double x = dx * c + dy * s, y = -dx * s + dy * c;
    minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  }
  const int ox = static_cast<int>(std::floor(minx)), oy = static_cast<int>(std::floor(miny));
  const int w = static_cast<int>(std::ceil(maxx)) - ox, h = static_cast<int>(std::ceil(maxy)) - oy;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  const SDL_Surface* src = r.pixels.get();
  auto texel = [&](int x, int y) -> std::uint32_t {
    if (x < 0 || y < 0 || x >= src->w || y >= src->h) return 0;
    if (flip_x) x = src->w - 1 - x;
    if (flip_y) y = src->h - 1 - y;
    return static_cast<const std::uint32_t*>(src->pixels)[y * (src->pitch / 4) + x];
  };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      const double tx = x + 0.5 + ox, ty = y + 0.5 + oy;
      const double u = tx * c - ty * s + fpx - 0.5, v = tx * s + ty * c + fpy - 0.5;
      const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
      const double fu = u - u0, fv = v - v0;
      // Bilinear on premultiplied colour, so transparent neighbours add no dark fringe.
      double acc[4] = {0, 0, 0, 0};
      const double wgt[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
      const std::uint32_t px[4] = {texel(u0, v0), texel(u0 + 1, v0), texel(u0, v0 + 1), texel(u0 + 1, v0 + 1)};
      for (int i = 0; i < 4; ++i) {
        const double a = (px[i] >> 24) * wgt[i];
        acc[0] += a;
        acc[1] += ((px[i] >> 16) & 0xFF) * a;
        acc[2] += ((px[i] >> 8) & 0xFF) * a;
        acc[3] += (px[i] & 0xFF) * a;
      }
      const std::uint32_t a = clamp_byte(acc[0]);
      row[x] = a == 0
                   ? 0
                   : (a << 24) | (static_cast<std::uint32_t>(clamp_byte(acc[1] / acc[0])) << 16) |
                         (static_cast<std::uint32_t>(clamp_byte(acc[2] / acc[0])) << 8) | clamp_byte(acc[3] / acc[0]);
    }
  }
  Turned t;
  t.step = step;
  t.flip_x = flip_x;
  t.flip_y = flip_y;
  t.pivot_x = fpx;
  t.pivot_y = fpy;
  if (direct_blit_ && surface_.turn_target_ok()) {
    t.pixels = make_turn_source(out->pixels, out->pitch, out->w, out->h);
  } else {
    t.tex.reset(make_texture_(out.get()));
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex.get(), SDL_BLENDMODE_BLEND);
  }
  t.w = w;
  t.h = h;
  t.px = -ox;
  t.py = -oy;
  t.last_used = frame_;
  r.turned.push_back(std::move(t));
  return &r.turned.back();
}

void TurnedCopies::draw_copy(const Turned& t, double x, double y, double k, double alpha, Color tint) {
  // Within a few per cent of its size it is drawn unscaled: an unscaled copy is the fast one.
  if (std::abs(k - 1) < 0.03) k = 1;
  const double left = std::round(x - t.px * k), top = std::round(y - t.py * k);
  if (!t.pixels.empty()) {
    Turn turn;
    turn.x = left;
    turn.y = top;
    turn.scale = k;
    turn.smooth = false;  // nearest, as the renderer's scaling; at its own size an exact copy
    turn.alpha = clamp_byte(std::min(alpha, 1.0) * 255);
    turn.r = tint.r, turn.g = tint.g, turn.b = tint.b;
    surface_.draw_into([&](const TurnTarget& target) { turn_blit(t.pixels, turn, target); });
    return;
  }
  SDL_SetTextureColorMod(t.tex.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t.tex.get(), clamp_byte(alpha * 255));
  SDL_FRect td{static_cast<float>(left), static_cast<float>(top), static_cast<float>(t.w * k),
               static_cast<float>(t.h * k)};
  SDL_RenderCopyF(renderer_, t.tex.get(), nullptr, &td);
}

bool TurnedCopies::make_stills(RasterStore& store, double budget_ms) {
  if (!stills_waiting_) return false;
  using clock = std::chrono::steady_clock;
  const auto t0 = clock::now();
  constexpr int band_rows = 48;
  bool left = false;
  store.each_raster([&](Raster& r) {
    for (Raster::Standing& st : r.standing) {
      if (!st.wanted) continue;
      if (r.turn.empty()) {  // its source let go meanwhile
        st.wanted = false;
        continue;
      }
      while (std::chrono::duration<double, std::milli>(clock::now() - t0).count() < budget_ms) {
        if (!st.image) {
          st.image = std::make_unique<TurnedImage>();
          begin_turned(r.turn, st.turn, st.target_w, st.target_h, *st.image);
        }
        if (turn_more(r.turn, *st.image, band_rows)) {
          st.wanted = false;
          break;
        }
      }
      left = left || st.wanted;
    }
  });
  stills_waiting_ = left;
  return left;
}

bool TurnedCopies::turn_source(Raster& r, const std::function<SDL_Surface*()>& remake) {
  if (!r.turn.empty()) return true;
  auto take = [&r](SDL_Surface* from) {
    if (!from || from->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(from) != 0) return;
    r.turn = make_turn_source(from->pixels, from->pitch, from->w, from->h);
    SDL_UnlockSurface(from);  // a run-length encoded image is encoded again here, once
  };
  if (r.pixels) {
    take(r.pixels.get());
  } else if (r.runs) {
    take(r.runs.get());
    // A large image that turns is drawn from its turning source from now on, also when it
    // stands at 0°: its run-length copy would only double what it holds.
    if (!r.turn.empty() && !r.tex) r.runs.reset();
  } else if (remake) {
    SurfacePtr made(remake());
    if (made && made->format->format != SDL_PIXELFORMAT_ARGB8888)
      made.reset(SDL_ConvertSurfaceFormat(made.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (made && made->w == r.w && made->h == r.h) take(made.get());
  }
  return !r.turn.empty();
}

bool TurnedCopies::draw_in_ring(Raster& r, double angle, double x, double y, double pivot_x, double pivot_y,
                                double alpha, Color tint) {
  if (!direct_turn_ || !surface_.turn_target_ok() || !turn_source(r, nullptr)) return false;
  const int steps = static_cast<int>(360 / turn_step), quarter = steps / 4;
  const int step = static_cast<int>(std::lround(angle / turn_step)) % steps;
  const auto fpx = static_cast<float>(std::round(pivot_x * 2) / 2),
             fpy = static_cast<float>(std::round(pivot_y * 2) / 2);
  Raster::RingCopy* copy = nullptr;
  for (Raster::RingCopy& c : r.ring)
    if (c.step == step % quarter && c.pivot_x == fpx && c.pivot_y == fpy) copy = &c;
  if (!copy) {
    Raster::RingCopy made;
    made.step = step % quarter;
    made.pivot_x = fpx;
    made.pivot_y = fpy;
    make_quarter_image(r.turn, fpx, fpy, made.step * turn_step, made.image);
    r.ring.push_back(std::move(made));
    copy = &r.ring.back();
  }
  copy->last_used = frame_;
  return surface_.draw_into([&](const TurnTarget& target) {
    draw_quarter_image(copy->image, step / quarter, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                       clamp_byte(std::min(alpha, 1.0) * 255), tint.r, tint.g, tint.b, target);
  });
}

bool TurnedCopies::choose_filter(Raster& r, double angle) {
  // Filtered while it turns slowly or stands, where crawling edges would show; turning fast,
  // the nearest pixel, as the renderer's own turning does: the eye cannot follow the edges
  // then, and filtering costs about three times as much. Measured against the turn asked for
  // last; a raster asked for twice in a frame (the same label on two segments) keeps the
  // first's choice.
  const bool continuing = r.asked_turn_frame + 1 == frame_;
  double moved = continuing ? std::fmod(std::abs(angle - r.asked_turn_angle), 360.0) : 0;
  moved = std::min(moved, 360 - moved);
  const bool filtered = r.asked_turn_frame == frame_ ? r.asked_turn_filtered : moved <= fast_turn_degrees;
  r.asked_turn_frame = frame_;
  r.asked_turn_angle = angle;
  r.asked_turn_filtered = filtered;
  return filtered;
}

bool TurnedCopies::turn_direct(const Raster& cr, double x, double y, double pivot_x, double pivot_y, double angle,
                               double scale, double alpha, Color tint, const std::function<SDL_Surface*()>& remake,
                               bool nearest, double scale_y, int filter) {
  if (scale_y > 0 && (angle != 0 || !nearest)) return false;
  if (!direct_turn_) return false;
  if (!surface_.turn_target_ok()) return false;
  SDL_Surface* surface = surface_.target();
  Raster& r = const_cast<Raster&>(cr);  // the turning source belongs to the raster, made on first need
  if (!turn_source(r, remake)) return false;
  set_reach(r.turn, pivot_x, pivot_y);
  if (angle != 0) r.turned_ever = true;
  if (angle == 0 && std::abs(scale - 1) < 1e-9 && scale_y == 0) {
    // Unturned at its own size: placed on whole pixels, as a plain copy would be, so the
    // filter leaves every pixel as it is.
    x = std::floor(x - pivot_x) + pivot_x;
    y = std::floor(y - pivot_y) + pivot_y;
    scale = 1;
  }
  if (SDL_RenderFlush(renderer_) != 0) return false;  // what was queued lies below
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  Turn t;
  t.pivot_x = pivot_x;
  t.pivot_y = pivot_y;
  t.x = x;
  t.y = y;
  t.angle = angle;
  t.scale = scale;
  t.scale_y = scale_y;
  t.alpha = clamp_byte(std::min(alpha, 1.0) * 255);
  t.r = tint.r, t.g = tint.g, t.b = tint.b;
  const bool continuing = r.last_turn_frame + 1 == frame_;
  t.smooth = filter >= 0 ? filter == 1 : angle == 0 || choose_filter(r, angle);
  if (angle == 0 && scale == 1) t.smooth = false;  // on whole pixels the nearest one is exact, and cheaper
  if (angle == 0 && nearest) t.smooth = false;
  const TurnTarget target = surface_.turn_target(surface);
  // An unturned image unfiltered is as cheap to draw again as a kept copy would be.
  // Standing still since the last frame: turned once more into a kept image, then copied.
  // (Unturned and unfiltered, an image is as cheap to draw again as its kept copy would be.)
  Raster::Standing* still = nullptr;
  if (angle != 0) {
    // Turns not drawn in the last frame have moved on; a few at most stand at once.
    std::erase_if(r.standing,
                  [&](const Raster::Standing& st) { return st.frame + 1 < frame_ && !same_turn(st.turn, t); });
    for (Raster::Standing& st : r.standing)
      if (same_turn(st.turn, t)) still = &st;
    if (!still) {
      if (r.standing.size() >= 4) r.standing.erase(r.standing.begin());
      r.standing.push_back(Raster::Standing{t, frame_, nullptr});
      still = &r.standing.back();
    } else if (still->frame + 1 < frame_) {
      still->frame = frame_;  // seen again after a pause: not standing yet
    } else {
      still->frame = frame_;
      if (!still->image && !still->wanted) {
        if (stills_between_frames_ && last_pause_ms_ >= pause_for_stills_ms) {
          // Turning it once more into a copy would cost this frame a second turn.
          still->wanted = stills_waiting_ = true;
          still->target_w = surface->w;
          still->target_h = surface->h;
        } else {
          still->image = std::make_unique<TurnedImage>();
          make_turned(r.turn, t, surface->w, surface->h, *still->image);
        }
      }
    }
  }
  if (still && still->wanted && last_pause_ms_ < pause_for_stills_ms) {
    // Frames too full to leave pauses: turned into its copy here once, not every frame on.
    if (!still->image) {
      still->image = std::make_unique<TurnedImage>();
      begin_turned(r.turn, t, surface->w, surface->h, *still->image);
    }
    turn_more(r.turn, *still->image, still->image->h);
    still->wanted = false;
  }
  if (still && still->image && !still->wanted) draw_turned(*still->image, target);
  else turn_blit(r.turn, t, target);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (r.last_turn_frame != frame_ || !continuing) r.last_turn = t;
  r.last_turn_frame = frame_;
  return true;
}

}  // namespace wt
