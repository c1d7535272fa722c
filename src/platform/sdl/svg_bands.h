#pragma once
// SVG art rasterised a band of rows at a time, so that a screen's large background can be
// made ahead over many idle pauses instead of in one frame. Each band is the whole image's
// rows at the same scale: the root's view box is narrowed to the band. A band's edges may
// differ from the whole image's by a shade where the rasteriser's rounding falls on the other
// side of a thin line.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/raster_cache.h"

namespace wt {

class SvgBands {
 public:
  // The image `file` at w x h pixels as the canvas asks for it: fitted keeping its aspect
  // (art_w x art_h is the sprite's own size), or `stretch`ed, that is rasterised large enough
  // for both sides and then squeezed to w x h from its nearest pixels. Nothing when the root
  // element gives no width, height and view box to narrow.
  static std::optional<SvgBands> open(std::string file, double art_w, double art_h, int w, int h, bool stretch);

  int width() const { return out_w_; }
  int height() const { return out_h_; }
  int rows_done() const { return next_row_; }
  bool done() const { return next_row_ >= out_h_; }
  // The next `rows` rows (fewer at the bottom) as ARGB8888 pixels; null when the rasteriser
  // failed.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> next(int rows);

 private:
  SvgBands() = default;
  // Rows [y0, y0 + n) of the rasterised (unsqueezed) image, ARGB8888.
  SDL_Surface* rasterise_rows(int y0, int n) const;

  std::string head_, body_;       // the file before its root's attributes, and after them
  std::string other_attributes_;  // the root's attributes besides its size and view box
  double attr_w_ = 0, attr_h_ = 0, view_x_ = 0, view_y_ = 0, view_w_ = 0, view_h_ = 0;
  float scale_ = 1;              // pixels per unit of the root's width and height
  int ask_w_ = 0;                // the width the rasteriser is asked for
  int made_w_ = 0, made_h_ = 0;  // the rasterised image (before a squeeze)
  int out_w_ = 0, out_h_ = 0;
  bool stretch_ = false;
  int next_row_ = 0;
};

// One image of the art to come, rasterised band by band straight into a disk cache entry, so
// the frame that first draws it reads it back instead of rasterising it.
class ArtAhead {
 public:
  ArtAhead(SvgBands bands, std::unique_ptr<RasterCache::Writer> entry)
      : bands_(std::move(bands)), entry_(std::move(entry)) {}
  // Works for about `budget_ms` (at least one band of a few rows); true once the entry is in
  // place or given up.
  bool work(double budget_ms, RasterCache& cache);
  // Stops, leaving no part of the entry behind.
  void abandon(RasterCache& cache) { cache.abandon_entry(std::move(entry_)); }

 private:
  SvgBands bands_;
  std::unique_ptr<RasterCache::Writer> entry_;
  double ms_per_row_ = 0;  // measured on the bands made so far
};

}  // namespace wt
