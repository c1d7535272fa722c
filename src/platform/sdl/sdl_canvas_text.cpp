// SdlCanvas's texts: their rasters (by face, size, outline and alignment), where a text may
// reach for the frame reuse, and drawing them tinted, outlined or shadowed, turned or flipped.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/canvas_numbers.h"
#include "platform/sdl/sdl_canvas.h"

namespace wt {

using canvas_numbers::clamp_byte;
using canvas_numbers::finite_all;
using canvas_numbers::normal_degrees;

namespace {
// A text's outline in 1/1000 of its font size (0: none), as its outlined raster is keyed.
int outline_of(const TextStyle& st) {
  return st.effect == TextEffect::outline
             ? std::clamp(static_cast<int>(std::lround(st.effect_size / font_size(st.font) * 1000)), 1, 300)
             : 0;
}

}  // namespace

const SdlCanvas::Raster* SdlCanvas::text_raster(std::string_view text, Font f, int px, int outline, Align align) {
  // The outline is part of the key as a fraction of the size, so all sizes share one entry.
  key_.assign(text);
  key_ += '\x1f';
  key_ += std::to_string(static_cast<int>(f));
  key_ += ':';
  key_ += std::to_string(outline);
  key_ += ':';
  key_ += std::to_string(static_cast<int>(align));
  Sized& s = rasters_.text(key_);
  return rasters_.choose(
      frame_, s, px, [](int) { return 0; },
      [&](int size) {
        SDL_Surface* surf = faces_.render(text, f, size, outline, align);
        // On the software renderer texts are drawn from their own pixels (tinted, see `text`).
        return surf ? make_raster(surf, size, false, software_) : Raster{};
      });
}

void SdlCanvas::text(std::string_view str, double x, double y, const TextStyle& st) {
  if (!finite_all({x, y, st.scale, st.xscale, st.angle, st.alpha, st.effect_size})) return;
  if (str.empty() || st.alpha <= 0 || st.scale == 0 || st.xscale == 0) return;
  if (str.find_first_not_of(" \n") == std::string_view::npos) return;
  const double want_px = font_size(st.font) * std::abs(st.scale) * ppu_;
  const int px = static_cast<int>(std::lround(want_px));
  if (px < 2 || px > 2048) return;
  const Raster* fill = text_raster(str, st.font, px, 0, st.align);
  if (!fill) return;
  const int outline_ratio = outline_of(st);
  const Raster* outlined = st.effect == TextEffect::outline && st.effect_size > 0
                               ? text_raster(str, st.font, px, outline_ratio, st.align)
                               : nullptr;
  Digest d;
  d.add(4).add(fill->serial).add(outlined ? outlined->serial : 0).add(str).add(x).add(y);
  d.add(static_cast<int>(st.font))
      .add(static_cast<int>(st.align))
      .add(static_cast<int>(st.valign))
      .add(st.scale)
      .add(st.xscale);
  d.add(st.angle).add(st.color).add(st.alpha).add(static_cast<int>(st.effect)).add(st.effect_color).add(st.effect_size);
  // A turned text's filtering, chosen now (see TurnedCopies::choose_filter).
  int fill_filter = -1, outline_filter = -1;
  if (st.angle != 0) {
    const double turn = normal_degrees(st.angle);
    fill_filter = turned_.choose_filter(const_cast<Raster&>(*fill), turn);
    if (outlined) outline_filter = turned_.choose_filter(const_cast<Raster&>(*outlined), turn);
  }
  d.add(fill_filter).add(outline_filter);
  const double pixels = static_cast<double>(outlined ? outlined->w * outlined->h : 0) + fill->w * fill->h;
  // Where it may reach: its largest image at the drawn size, on any side of the anchor (any
  // alignment), turned about it, plus a shadow's offset.
  const Raster* largest = outlined ? outlined : fill;
  const double k = want_px / std::max(1, largest->size) * std::max(1.0, std::abs(st.xscale));
  const double reach = std::hypot(largest->w * k, largest->h * k) +
                       (st.effect == TextEffect::shadow ? st.effect_size * std::abs(st.scale) * ppu_ : 0);
  const double ax = to_px_x(x), ay = to_px_y(y);
  const FrameReuse::Box box = st.angle == 0
                                  ? pixel_box(ax - largest->w * k - reach / 8, ay - largest->h * k - reach / 8,
                                              ax + largest->w * k + reach / 8, ay + largest->h * k + reach / 8)
                                  : pixel_box(ax - reach, ay - reach, ax + reach, ay + reach);
  reuse_.call(d.done(), box, pixels,
              [this, text = std::string(str), x, y, st, fill, outlined, fill_filter, outline_filter] {
                draw_text(text, x, y, st, fill, outlined, fill_filter, outline_filter);
              });
}

void SdlCanvas::draw_text(std::string_view str, double x, double y, const TextStyle& st, const Raster* fill,
                          const Raster* outlined, int fill_filter, int outline_filter) {
  const double want_px = font_size(st.font) * std::abs(st.scale) * ppu_;
  const int px = static_cast<int>(std::lround(want_px));
  // Raster pixels to screen pixels. A raster made at this pixel size is drawn at its own
  // size (an unscaled copy); the difference is the rounding of the font size.
  const double k = fill->size == px ? 1.0 : want_px / fill->size;
  const double kx = k * std::abs(st.xscale);  // a letter flipping over narrows, then mirrors
  const SDL_RendererFlip flip = st.xscale < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  const double w = fill->w * kx, h = fill->h * k;
  const double ax = st.align == Align::left ? 0 : st.align == Align::center ? w / 2 : w;
  const double ay = st.valign == VAlign::top ? 0 : st.valign == VAlign::middle ? h / 2 : h;
  const double px0 = to_px_x(x), py0 = to_px_y(y);
  double a = std::fmod(-st.angle, 360.0);
  const double alpha = std::min(1.0, st.alpha);
  const int outline_ratio = outline_of(st);
  auto put = [&](const Raster& r, double left, double top, double cx, double cy, double rw, double rh, Color c,
                 double al) {
    clear_if_pending();
    SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(rw), static_cast<float>(rh)};
    const double kx_r = rw / r.w, ky_r = rh / r.h;
    if (std::abs(kx_r - ky_r) < 0.02 * ky_r) {
      double turn = std::fmod(-a, 360.0);
      if (turn < 0) turn += 360;
      // Straight into the screen, tinted there: no turned copy kept per angle, and none of
      // the renderer's generic per-pixel tinting.
      if (flip == SDL_FLIP_NONE && turned_.turn_direct(
                                       r, left + cx, top + cy, cx / kx_r, cy / ky_r, turn, kx_r, al, c,
                                       [&, outline = &r == fill ? 0 : outline_ratio]() {
                                         return faces_.render(str, st.font, r.size, outline, st.align);
                                       },
                                       true, 0, &r == fill ? fill_filter : outline_filter))
        return;
    }
    SDL_Texture* tex = texture_of(r);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, clamp_byte(al * 255));
    if ((a != 0 || flip != SDL_FLIP_NONE) && std::abs(kx_r - ky_r) < 0.02 * ky_r) {
      double turn = std::fmod(-a, 360.0);
      if (turn < 0) turn += 360;
      if (const Turned* t = turned_.turned(r, turn, flip == SDL_FLIP_HORIZONTAL, false, cx / kx_r, cy / ky_r)) {
        turned_.draw_copy(*t, left + cx, top + cy, kx_r, al, c);
        return;
      }
    }
    if (a == 0 && flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    } else {
      SDL_FPoint cp{static_cast<float>(cx), static_cast<float>(cy)};
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, a, &cp, flip);
    }
  };
  if (st.effect == TextEffect::outline && st.effect_size > 0) {
    if (const Raster* o = outlined) {
      const double ko = o->size == px ? 1.0 : want_px / o->size;
      const double ow = o->w * ko * std::abs(st.xscale), oh = o->h * ko;
      // The outlined image is larger by the outline on every side; keep the letters in place.
      const double pad_x = (ow - w) / 2, pad_y = (oh - h) / 2;
      put(*o, px0 - ax - pad_x, py0 - ay - pad_y, ax + pad_x, ay + pad_y, ow, oh, st.effect_color, alpha);
    }
  } else if (st.effect == TextEffect::shadow && st.effect_size > 0) {
    const double d = st.effect_size * std::abs(st.scale) * ppu_;
    put(*fill, px0 - ax + d, py0 - ay + d, ax, ay, w, h, st.effect_color, alpha * 0.6);
  }
  put(*fill, px0 - ax, py0 - ay, ax, ay, w, h, st.color, alpha);
}

double SdlCanvas::text_width(std::string_view str, Font f, double scale) { return faces_.text_width(str, f, scale); }

}  // namespace wt
