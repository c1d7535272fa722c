#include "platform/sdl/svg_bands.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace wt {
namespace {

// A length of the root element in user units or pixels; 0 when it is anything else (a
// percentage, a physical unit).
double plain_length(const std::string& v) {
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  if (end == v.c_str()) return 0;
  const std::string rest(end);
  return rest.empty() || rest == "px" ? d : 0;
}

std::string number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

void free_surface(SDL_Surface* s) { SDL_FreeSurface(s); }

constexpr double min_band_ms = 2.5;
// The probe's guess: about what our busiest art costs to parse and rasterise.
constexpr int probe_whole_px = 128 * 128;
constexpr double probe_overhead_ms = 0.2, probe_ms_per_px = 80e-6;

}  // namespace

std::optional<SvgBands> SvgBands::open(std::string file, double art_w, double art_h, int w, int h, bool stretch) {
  if (w < 1 || h < 1 || !(art_w > 0) || !(art_h > 0)) return std::nullopt;
  const auto root = file.find("<svg");
  if (root == std::string::npos) return std::nullopt;
  const auto close = file.find('>', root);
  if (close == std::string::npos || file[close - 1] == '/') return std::nullopt;
  SvgBands b;
  const std::string tag = file.substr(root + 4, close - root - 4);
  static const std::regex attribute(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*"([^"]*)")re");
  bool has_view = false;
  for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1], value = (*it)[2];
    if (name == "width") b.attr_w_ = plain_length(value);
    else if (name == "height") b.attr_h_ = plain_length(value);
    else if (name == "viewBox")
      has_view = std::sscanf(value.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &b.view_x_, &b.view_y_, &b.view_w_,
                             &b.view_h_) == 4;
    else if (name != "preserveAspectRatio") b.other_attributes_ += " " + it->str();
  }
  if (!has_view || !(b.attr_w_ > 0) || !(b.attr_h_ > 0) || !(b.view_w_ > 0) || !(b.view_h_ > 0)) return std::nullopt;
  b.head_ = file.substr(0, root);
  b.body_ = file.substr(close);
  b.stretch_ = stretch;
  // The same fit as the canvas's own rasterising: the rasteriser scales the root's size into
  // the asked box keeping its aspect, and rounds the result up.
  int fit_w = w, fit_h = h;
  if (stretch) {
    fit_w = std::max(w, static_cast<int>(std::ceil(h * art_w / art_h)));
    fit_h = std::max(1, static_cast<int>(std::lround(art_h * fit_w / art_w)));
  }
  const float sx = static_cast<float>(fit_w) / static_cast<float>(b.attr_w_);
  const float sy = static_cast<float>(fit_h) / static_cast<float>(b.attr_h_);
  b.scale_ = std::min(sx, sy);
  b.ask_w_ = fit_w;
  b.made_w_ = static_cast<int>(std::ceil(static_cast<float>(b.attr_w_) * b.scale_));
  b.made_h_ = static_cast<int>(std::ceil(static_cast<float>(b.attr_h_) * b.scale_));
  if (b.made_w_ < 1 || b.made_h_ < 1) return std::nullopt;
  if (stretch) {
    b.out_w_ = w;
    b.out_h_ = h;
  } else if ((b.made_w_ == w && b.made_h_ == h) || b.made_w_ > w + 1 || b.made_h_ > h + 1 ||
             (b.made_w_ < w && b.made_h_ < h)) {
    b.out_w_ = b.made_w_;  // kept as the rasteriser made it
    b.out_h_ = b.made_h_;
  } else {
    // A last column or row a fraction of a pixel wide is trimmed, as the canvas does.
    b.out_w_ = std::min(w, b.made_w_);
    b.out_h_ = std::min(h, b.made_h_);
  }
  return b;
}

SDL_Surface* SvgBands::rasterise_rows(int y0, int n) const {
  // The root narrowed to the band: as tall as the band's rows in its own units, the view box
  // moved down to them, no aspect fitting (which could centre a band a rounding apart).
  const double units_h = n / static_cast<double>(scale_);
  const double view_per_unit = view_h_ / attr_h_;
  std::string svg = head_ + "<svg" + other_attributes_ + " width=\"" + number(attr_w_) + "\" height=\"" +
                    number(units_h) + "\" viewBox=\"" + number(view_x_) + " " +
                    number(view_y_ + y0 / static_cast<double>(scale_) * view_per_unit) + " " + number(view_w_) + " " +
                    number(units_h * view_per_unit) + "\" preserveAspectRatio=\"none\"" + body_;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  // Asked n rows high and the whole image's width: the smaller of the two scales is the
  // whole image's, or a rounding off it.
  SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, ask_w_, n);
  SDL_RWclose(rw);
  if (!made) return nullptr;
  if (made->w < made_w_ || made->h < n) {
    SDL_FreeSurface(made);
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, made_w_, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_ConvertPixels(made_w_, n, made->format->format, made->pixels, made->pitch, SDL_PIXELFORMAT_ARGB8888,
                               out->pixels, out->pitch) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_FreeSurface(made);
  return out;
}

std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> SvgBands::next(int rows) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> none(nullptr, free_surface);
  rows = std::clamp(rows, 1, out_h_ - next_row_);
  if (rows <= 0) return none;
  const int y0 = next_row_;
  if (!stretch_) {
    SDL_Surface* band = rasterise_rows(y0, rows);
    if (!band) return none;
    if (band->w != out_w_) {
      SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, out_w_, rows, 32, SDL_PIXELFORMAT_ARGB8888);
      if (cut) {
        SDL_SetSurfaceBlendMode(band, SDL_BLENDMODE_NONE);
        SDL_Rect from{0, 0, out_w_, rows};
        SDL_BlitSurface(band, &from, cut, nullptr);
      }
      SDL_FreeSurface(band);
      band = cut;
      if (!band) return none;
    }
    next_row_ += rows;
    return {band, free_surface};
  }
  // Squeezed: each output pixel takes the rasterised pixel nearest its centre.
  auto source_row = [this](int y) { return std::min(made_h_ - 1, static_cast<int>((y + 0.5) * made_h_ / out_h_)); };
  const int first = source_row(y0), last = source_row(y0 + rows - 1);
  SDL_Surface* band = rasterise_rows(first, last - first + 1);
  if (!band) return none;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, out_w_, rows, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(band);
    return none;
  }
  std::vector<int> column(static_cast<std::size_t>(out_w_));
  for (int x = 0; x < out_w_; ++x)
    column[static_cast<std::size_t>(x)] = std::min(made_w_ - 1, static_cast<int>((x + 0.5) * made_w_ / out_w_));
  for (int y = 0; y < rows; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(band->pixels) +
                                                              (source_row(y0 + y) - first) * band->pitch);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out_w_; ++x) to[x] = from[column[static_cast<std::size_t>(x)]];
  }
  SDL_FreeSurface(band);
  next_row_ += rows;
  return {out, free_surface};
}

bool ArtAhead::work(double budget_ms, RasterCache& cache) {
  using clock = std::chrono::steady_clock;
  const auto t0 = clock::now();
  auto spent = [&] { return std::chrono::duration<double, std::milli>(clock::now() - t0).count(); };
  for (bool first = true; !bands_.done(); first = false) {
    // Bands sized to the time left, from the rows made so far (their share of parsing the
    // file included). The first is a probe: a small image whole, else a few rows, guessed
    // from its pixels. A pause of a few milliseconds makes at least one band, so art of any
    // cost gets made; a shorter one makes none it cannot hold.
    const double left = budget_ms - spent();
    int rows = 0;
    double guess = 0;
    if (ms_per_row_ > 0) {
      rows = std::clamp(static_cast<int>(left / ms_per_row_), 8, 1024);
      guess = ms_per_row_ * 8;
    } else {
      rows = bands_.width() * bands_.height() <= probe_whole_px ? bands_.height() : 16;
      guess = probe_overhead_ms + probe_ms_per_px * bands_.width() * rows;
    }
    if (left < guess && !(first && budget_ms >= min_band_ms)) break;
    const auto b0 = clock::now();
    auto band = bands_.next(rows);
    if (!band || !entry_->add_rows(band->pixels, band->h, band->pitch)) {
      cache.abandon_entry(std::move(entry_));
      return true;
    }
    const double ms = std::chrono::duration<double, std::milli>(clock::now() - b0).count();
    const double per_row = ms / band->h;
    ms_per_row_ = ms_per_row_ > 0 ? std::max(per_row, ms_per_row_ * 0.5) : per_row;
    if (spent() >= budget_ms) break;
  }
  if (!bands_.done()) return false;
  cache.finish_entry(std::move(entry_));
  return true;
}

}  // namespace wt
