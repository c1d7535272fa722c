/*
 * Turns text into white pixel surfaces and measures it, through a small cache of open faces.
 * Rendering and measuring both ask the cache for a face by font, pixel height and outline; a miss
 * opens the face from the bundle's bytes or an installed file. The line heights measured at
 * construction convert pixel heights to point sizes, so they must be set before the first lookup.
 */
#include "platform/sdl/font_faces.h"

#include <algorithm>
#include <cmath>

#include "engine/text_util.h"

namespace wt {
namespace {

constexpr std::size_t open_faces_max = 12;  // faces kept open; the least recently asked for closes

}  // namespace

FontFaces::FontFaces(FontFiles files, ArtSource& bytes, LogFn log)
    : fonts_(std::move(files)), art_(bytes), log_(std::move(log)) {
  for (std::size_t f = 0; f < 4; ++f) {
    height_ratio_[f] = 1.25;
    // Opened at 100 points only to measure: a line height of 125 gives 1.25, which also stands in
    // for a face that does not open.
    if (FontPtr t = open_face(f, 100)) height_ratio_[f] = TTF_FontHeight(t.get()) / 100.0;
  }
}

void FontFaces::log_once(const std::string& line) {
  if (logged_.insert(line).second) log_(line);
}

FontPtr FontFaces::open_face(std::size_t face, int pt) {
  // A bundled name wins outright: if its bytes are missing, the installed file is not tried.
  if (!fonts_.shipped[face].empty()) {
    const std::vector<char>* bytes = art_.file_bytes(fonts_.shipped[face]);
    if (!bytes) return nullptr;
    // The 1 makes SDL_ttf close the stream with the font; the bytes themselves are not copied and
    // must outlive it.
    return FontPtr(TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pt));
  }
  if (fonts_.files[face].empty()) return nullptr;
  return FontPtr(TTF_OpenFont(fonts_.files[face].string().c_str(), pt));
}

TTF_Font* FontFaces::font(Font f, int px, int outline) {
  const auto fi = static_cast<std::size_t>(f);
  if (fonts_.files[fi].empty() && fonts_.shipped[fi].empty()) return nullptr;
  // With a ratio of 1.25, 40 pixels ask for 32 points; never below 1.
  const int pt = std::max(1, static_cast<int>(std::lround(px / height_ratio_[fi])));
  const auto key = std::make_tuple(static_cast<int>(f), pt, outline);
  ++asks_;
  auto it = ttf_.find(key);
  if (it != ttf_.end()) {
    it->second.last = asks_;
    return it->second.font.get();
  }
  FontPtr font = open_face(fi, pt);
  if (!font) {
    const std::string which = fonts_.shipped[fi].empty() ? fonts_.files[fi].string() : fonts_.shipped[fi];
    log_once(std::string("font: cannot open ") + which + ": " + TTF_GetError());
    return nullptr;
  }
  // The outline is state of the open face, hence its place in the key.
  if (outline > 0) TTF_SetFontOutline(font.get(), outline);
  TTF_Font* raw = font.get();
  // Callers use a face at once and keep no pointer to it: the oldest may close now.
  if (ttf_.size() >= open_faces_max)
    ttf_.erase(std::min_element(ttf_.begin(), ttf_.end(),
                                [](const auto& a, const auto& b) { return a.second.last < b.second.last; }));
  // Added after the eviction, so the new face is never the one closed.
  ttf_.emplace(key, Open{std::move(font), asks_});
  return raw;
}

SDL_Surface* FontFaces::render(std::string_view text, Font f, int size, int outline, Align align) {
  const std::string str(text);
  // `outline` is in 1/1000 of the font size.
  const int o = outline > 0 ? std::max(1, static_cast<int>(std::lround(size * outline / 1000.0))) : 0;
  TTF_Font* font_ptr = font(f, size, o);
  if (!font_ptr) return nullptr;
  SDL_Surface* surf;
  if (str.find('\n') != std::string::npos) {
    // Set on every call, because the cached face keeps the alignment of its last text.
    TTF_SetFontWrappedAlign(font_ptr, align == Align::left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap width 0 breaks lines only at newlines.
    surf = TTF_RenderUTF8_Blended_Wrapped(font_ptr, str.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  } else {
    surf = TTF_RenderUTF8_Blended(font_ptr, str.c_str(), SDL_Color{255, 255, 255, 255});
  }
  if (!surf) log_once("font: cannot draw text: " + std::string(TTF_GetError()));
  return surf;
}

double FontFaces::text_width(std::string_view str, Font f, double scale) {
  if (str.empty()) return 0;
  // Measured at the nominal size, where one pixel is one logical unit.
  TTF_Font* t = font(f, static_cast<int>(font_size(f)), 0);
  // Without a face, estimates 0.55 of the font size per character, counting all lines as one.
  if (!t) return utf8_length(str) * font_size(f) * 0.55 * scale;
  int widest = 0;
  for (const std::string& line : string_split(str, "\n")) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(t, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  return widest * scale;
}

}  // namespace wt
