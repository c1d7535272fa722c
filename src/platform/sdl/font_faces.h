#pragma once
// The four faces opened at the pixel sizes texts are drawn at (and with their outlines), and
// texts rendered with them as white pixels. Owns the open faces and each face's line height.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/canvas.h"
#include "platform/sdl/art_source.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/raster_store.h"

namespace wt {

class FontFaces {
 public:
  using LogFn = std::function<void(std::string_view)>;
  // A bundled face reads its file's bytes through `bytes`, which keeps them for the run.
  FontFaces(FontFiles files, ArtSource& bytes, LogFn log);
  const FontFiles& files() const { return fonts_; }
  // White text on transparent pixels, `size` pixels high, `outline` in 1/1000 of the size;
  // null, logged once, on failure.
  SDL_Surface* render(std::string_view text, Font f, int size, int outline, Align align);
  // The width of the widest line at `scale`, in logical units.
  double text_width(std::string_view text, Font f, double scale);

 private:
  TTF_Font* font(Font f, int px, int outline);
  FontPtr open_face(std::size_t face, int pt);
  void log_once(const std::string& line);

  FontFiles fonts_;
  ArtSource& art_;
  LogFn log_;
  std::array<double, 4> height_ratio_{};  // line height per point size, by face
  // Open faces by (font, point size, outline), each with when it was last asked for: a face
  // holds its glyphs' pixels, and texts pass through many sizes as they grow.
  struct Open {
    FontPtr font;
    std::uint64_t last = 0;
  };
  std::map<std::tuple<int, int, int>, Open> ttf_;
  std::uint64_t asks_ = 0;
  std::set<std::string> logged_;
};

}  // namespace wt
