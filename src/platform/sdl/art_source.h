#pragma once
// The art as pixels: an image file of the bundle rasterised at the size a draw asks for, read
// back from the disk cache when it holds it, or made ahead in bands between frames when a
// screen names it before it is drawn. Owns the disk cache, the queue of art named ahead and
// the bytes of the files it has read (a bundled font reads from them too).
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/sprites.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/svg_bands.h"

namespace wt {

class ShippedData;

class ArtSource {
 public:
  using LogFn = std::function<void(std::string_view)>;
  ArtSource(const ShippedData& shipped, LogFn log);
  ~ArtSource();
  ArtSource(const ArtSource&) = delete;
  ArtSource& operator=(const ArtSource&) = delete;

  // Keeps rasterised art in `dir` between runs (empty: no disk cache).
  void set_raster_cache(const std::filesystem::path& dir);
  const RasterCache* raster_cache() const { return cache_.get(); }
  bool caching() const { return cache_ != nullptr; }
  // Writes rasterised art to the disk cache for about `budget_ms`; false when none waits.
  bool write_raster_cache(double budget_ms);
  void flush_raster_cache();
  // Makes art named ahead into the disk cache for about `budget_ms`; false when none waits.
  bool make_art_ahead(double budget_ms);
  bool art_ahead_waiting() const { return !ahead_.empty(); }
  // Queues the image rasterise(info, frame, w, h, stretch) would make, unless it is made or
  // queued already (needs the disk cache).
  void name_ahead(const SpriteInfo& info, int frame, int w, int h, bool stretch);
  // An image a draw wants made soon (a growing image's next size): named ahead first in the
  // queue unless the disk cache holds it. True while it is still being made, so the draw can
  // take a raster it holds meanwhile; false when the disk cache has it or it cannot be made ahead.
  bool wanted_soon(const SpriteInfo& info, int frame, int w, int h, bool stretch);
  // The image file of a sprite frame as pixels, w x h (fitted keeping its aspect unless
  // `stretch`); null, logged once, when it cannot be read.
  SDL_Surface* rasterise(const SpriteInfo& info, int frame, int w, int h, bool stretch);
  // The smallest width of at least `w` the disk cache holds of the frame's art (0: none).
  int width_held(const SpriteInfo& info, int frame, int w);
  // A shipped file's bytes, kept for the run; null when it cannot be read.
  const std::vector<char>* file_bytes(const std::string& name);

  std::uint64_t rasterised() const { return rasterised_; }
  std::uint64_t rasterised_pixels() const { return rasterised_pixels_; }
  std::uint64_t read_back_pixels() const { return read_back_pixels_; }  // of art read back from the disk cache

 private:
  // The key of an art file in the disk cache (0: the file is missing).
  std::uint64_t art_key(const std::string& file);
  SDL_Surface* rasterise_now(const SpriteInfo& info, const std::vector<char>& file, const std::filesystem::path& path,
                             int w, int h, bool stretch);
  void log_once(const std::string& line);

  const ShippedData& shipped_;
  LogFn log_;
  std::unordered_map<std::string, std::vector<char>> files_;
  std::unordered_map<std::string, std::uint64_t> art_hashes_;  // content hash of each art file
  std::unique_ptr<RasterCache> cache_;
  // Art named ahead: the images waiting, in order, and every image named so far.
  using ArtSize = std::tuple<std::uint64_t, int, int, bool>;
  struct AheadJob {
    ArtSize key;
    ArtAhead art;
  };
  std::deque<AheadJob> ahead_;
  std::set<ArtSize> ahead_named_;
  std::map<std::string, bool, std::less<>> logged_;
  std::uint64_t rasterised_ = 0, rasterised_pixels_ = 0, read_back_pixels_ = 0;
};

}  // namespace wt
