#include "platform/sdl/art_source.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/shipped_data.h"
#include "platform/sdl/raster_store.h"

namespace wt {

ArtSource::ArtSource(const ShippedData& shipped, LogFn log) : shipped_(shipped), log_(std::move(log)) {}

ArtSource::~ArtSource() {
  for (AheadJob& job : ahead_) job.art.abandon(*cache_);
}

void ArtSource::log_once(const std::string& line) {
  if (logged_.emplace(line, true).second) log_(line);
}

int ArtSource::width_held(const SpriteInfo& info, int frame, int w) {
  const std::uint64_t art = cache_ ? art_key(info.file_for(frame)) : 0;
  return art ? cache_->width_at_least(art, w) : 0;
}

bool ArtSource::write_raster_cache(double budget_ms) { return cache_ && cache_->write_some(budget_ms); }

bool ArtSource::make_art_ahead(double budget_ms) {
  using clock = std::chrono::steady_clock;
  const auto t0 = clock::now();
  while (!ahead_.empty() && cache_) {
    const double left = budget_ms - std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    if (left <= 0) break;
    if (!ahead_.front().art.work(left, *cache_)) break;
    ahead_.pop_front();
  }
  return !ahead_.empty();
}

std::uint64_t ArtSource::art_key(const std::string& file) {
  std::uint64_t& art = art_hashes_[file];
  if (art == 0) {
    const std::vector<char>* bytes = file_bytes(std::string(shipped_art_folder) + file);
    if (!bytes) return 0;
    // Another SDL_image may rasterise the same file differently: its version is part of the key.
    const SDL_version* v = IMG_Linked_Version();
    const std::uint64_t rasteriser =
        (std::uint64_t{v->major} << 16 | std::uint64_t{v->minor} << 8 | v->patch) * 0x9E3779B97F4A7C15ull;
    art = (content_hash(bytes->data(), bytes->size()) ^ rasteriser) | 1;
  }
  return art;
}

void ArtSource::name_ahead(const SpriteInfo& info, int frame, int w, int h, bool stretch) {
  const std::string file = info.file_for(frame);
  if (std::filesystem::path(file).extension() != ".svg") return;
  const std::uint64_t art = art_key(file);
  if (art == 0) return;
  const ArtSize key{art, w, h, stretch};
  if (!ahead_named_.insert(key).second) return;
  if (cache_->has(art, w, h, stretch)) return;
  const std::vector<char>* bytes = file_bytes(std::string(shipped_art_folder) + file);
  std::optional<SvgBands> bands =
      SvgBands::open(std::string(bytes->begin(), bytes->end()), info.width, info.height, w, h, stretch);
  if (!bands) return;  // made when first drawn
  std::unique_ptr<RasterCache::Writer> entry = cache_->begin_entry(art, w, h, stretch, bands->width(), bands->height());
  if (!entry) return;
  ahead_.push_back(AheadJob{key, ArtAhead(std::move(*bands), std::move(entry))});
}

bool ArtSource::wanted_soon(const SpriteInfo& info, int frame, int w, int h, bool stretch) {
  if (!cache_) return false;
  const std::string file = info.file_for(frame);
  const std::uint64_t art = art_key(file);
  if (art == 0) return false;
  const ArtSize key{art, w, h, stretch};
  const auto queued = [&] {
    return std::find_if(ahead_.begin(), ahead_.end(), [&](const AheadJob& j) { return j.key == key; });
  };
  if (queued() != ahead_.end()) return true;  // (an entry being made counts as held by the disk cache)
  if (cache_->has(art, w, h, stretch)) return false;
  name_ahead(info, frame, w, h, stretch);
  const auto it = queued();
  if (it == ahead_.end()) return false;
  std::rotate(ahead_.begin(), it, it + 1);  // before what the screen named for later
  return true;
}

void ArtSource::flush_raster_cache() {
  if (cache_) cache_->flush();
}

void ArtSource::set_raster_cache(const std::filesystem::path& dir) {
  for (AheadJob& job : ahead_) job.art.abandon(*cache_);  // entries of the old folder
  ahead_.clear();
  ahead_named_.clear();
  if (dir.empty()) cache_.reset();
  else cache_ = std::make_unique<RasterCache>(dir, log_);
}

// Bytes stay cached for the run: an open bundled font reads from them.
const std::vector<char>* ArtSource::file_bytes(const std::string& name) {
  auto it = files_.find(name);
  if (it != files_.end()) return &it->second;
  const auto text = shipped_.read(name);
  if (!text) return nullptr;
  return &files_.emplace(name, std::vector<char>(text->begin(), text->end())).first->second;
}

SDL_Surface* ArtSource::rasterise(const SpriteInfo& info, int frame, int w, int h, bool stretch) {
  const std::string file = info.file_for(frame);
  const std::filesystem::path path(file);
  const std::vector<char>* bytes = file_bytes(std::string(shipped_art_folder) + file);
  if (!bytes) {
    log_once("art: missing file " + file + " for sprite " + info.name);
    return nullptr;
  }
  const std::uint64_t art = art_key(file);
  // WT_RASTER_LOG=1: every image rasterised or read back while drawing (finding art a screen did not name ahead).
  static const bool log_rasters = SDL_getenv("WT_RASTER_LOG") != nullptr;
  if (cache_) {
    if (SDL_Surface* kept = cache_->load(art, w, h, stretch)) {
      read_back_pixels_ += static_cast<std::uint64_t>(kept->w) * static_cast<std::uint64_t>(kept->h);
      if (log_rasters) log_("raster: " + info.name + " " + std::to_string(w) + "x" + std::to_string(h) + " read back");
      return kept;
    }
  }
  // Drawn before it was made ahead: the half-made entry would only be made twice.
  if (!ahead_.empty()) {
    const ArtSize key{art, w, h, stretch};
    for (auto it = ahead_.begin(); it != ahead_.end(); ++it)
      if (it->key == key) {
        it->art.abandon(*cache_);
        ahead_.erase(it);
        break;
      }
  }
  const auto t0 = std::chrono::steady_clock::now();
  SDL_Surface* made = rasterise_now(info, *bytes, path, w, h, stretch);
  if (!made) return nullptr;
  rasterised_pixels_ += static_cast<std::uint64_t>(made->w) * static_cast<std::uint64_t>(made->h);
  if (log_rasters)
    log_("raster: " + info.name + " " + std::to_string(w) + "x" + std::to_string(h) + " in " +
         std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()) +
         " ms");
  // One pixel format whether made now or read back, so both draw the same.
  if (made->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SurfacePtr other(made);
    made = SDL_ConvertSurfaceFormat(other.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!made) return nullptr;
  }
  if (cache_) cache_->store(art, w, h, stretch, made);
  return made;
}

SDL_Surface* ArtSource::rasterise_now(const SpriteInfo& info, const std::vector<char>& file,
                                      const std::filesystem::path& path, int w, int h, bool stretch) {
  const std::vector<char>* bytes = &file;
  const std::string name = path.filename().string();
  // The image fitted into w x h, keeping its aspect; stretched, it is rasterised large
  // enough for both sides and scaled to w x h once, not on every frame it is drawn.
  int fit_w = w, fit_h = h;
  if (stretch) {
    fit_w = std::max(w, static_cast<int>(std::ceil(h * info.width / info.height)));
    fit_h = std::max(1, static_cast<int>(std::lround(info.height * fit_w / info.width)));
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* surf = nullptr;
  if (path.extension() == ".svg") surf = IMG_LoadSizedSVG_RW(rw, fit_w, fit_h);
  else surf = IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!surf) {
    log_once("art: cannot read " + name + ": " + IMG_GetError());
    return nullptr;
  }
  ++rasterised_;
  if (surf->w == w && surf->h == h) return surf;
  SurfacePtr fitted(surf);
  if (!stretch) {
    // The rasteriser rounds the fitted size up: a last column or row a fraction of a pixel
    // wide, half transparent, which would keep a full-screen background from counting as
    // opaque. Trim it.
    if (surf->w > w + 1 || surf->h > h + 1 || (surf->w < w && surf->h < h)) return fitted.release();
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::min(w, surf->w), std::min(h, surf->h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return fitted.release();
    SDL_SetSurfaceBlendMode(fitted.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(fitted.get(), nullptr, out, nullptr);
    return out;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(fitted.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(fitted.get(), nullptr, out, nullptr);
  return out;
}

}  // namespace wt
