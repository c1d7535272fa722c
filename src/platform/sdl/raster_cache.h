#pragma once
// Rasterised art kept on disk between runs, so a later start draws its first frames without
// rasterising SVG again. An entry is keyed by the art file's content and the pixel size it was
// made for; a missing, stale or damaged entry is simply made again.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <functional>
#include <string_view>

namespace wt {

// A fast 64-bit hash of bytes (not for security: it tells art versions and torn files apart).
std::uint64_t content_hash(const void* data, std::size_t size);

class RasterCache {
 public:
  using LogFn = std::function<void(std::string_view)>;
  // `dir` is created when needed; an empty path turns the cache off.
  RasterCache(std::filesystem::path dir, LogFn log);

  // $XDG_CACHE_HOME/wheeltown/art, else ~/.cache/wheeltown/art; empty when neither is known.
  static std::filesystem::path default_dir();

  // The pixels made earlier for art `art` asked at w x h (`stretched` out of its aspect), as
  // a new ARGB8888 surface the caller owns; null when there is no sound entry (a damaged one
  // is removed).
  SDL_Surface* load(std::uint64_t art, int w, int h, bool stretched);
  ~RasterCache();  // writes what is still waiting
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // Keeps the surface's pixels for the next run. The file is written later, by write_some in
  // the idle time between frames, so the frame that made the art does not wait for the disk.
  // Failures (a full disk, an unwritable folder) are logged once and otherwise ignored: the
  // cache only saves time.
  void store(std::uint64_t art, int w, int h, bool stretched, SDL_Surface* pixels);
  // Writes waiting entries for about `budget_ms` (at least a piece of one); false when
  // nothing waits any more.
  bool write_some(double budget_ms);
  void flush();

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path entry_path(std::uint64_t art, int w, int h, bool stretched) const;
  std::uint64_t hits() const { return hits_; }
  std::uint64_t misses() const { return misses_; }

 private:
  void prune();
  struct Pending {
    std::filesystem::path path, tmp;
    std::string bytes;  // header and pixels
    std::size_t written = 0;
    std::ofstream out;
  };
  std::deque<Pending> pending_;
  std::filesystem::path dir_;
  LogFn log_;
  bool write_failed_ = false, pruned_ = false;
  std::uint64_t hits_ = 0, misses_ = 0;
};

}  // namespace wt
