#pragma once
// Rasterised art kept on disk between runs, so a later start draws its first frames without
// rasterising SVG again. An entry is keyed by the art file's content and the pixel size it was
// made for; a missing, stale or damaged entry is simply made again.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace wt {

// A fast 64-bit hash of bytes (not for security: it tells art versions and torn files apart).
std::uint64_t content_hash(const void* data, std::size_t size);

// The same hash fed piece by piece: content_hash of all the pieces one after another.
class ContentHash {
 public:
  void add(const void* data, std::size_t size);
  std::uint64_t digest() const;

 private:
  std::array<std::uint64_t, 4> lane_{0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                     0x27D4EB2F165667C5ull};
  std::array<unsigned char, 32> tail_{};
  std::size_t tail_size_ = 0;
  std::uint64_t size_ = 0;
};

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

  // An entry written a band of rows at a time, by whoever makes the art over several idle
  // pauses; it is renamed into place only when its last row is in. Null when the cache is off
  // or cannot be written.
  class Writer {
   public:
    // Rows of ARGB8888 pixels, `pitch` bytes apart; false when the disk refused them (the
    // entry is then dropped).
    bool add_rows(const void* first, int rows, int pitch);
    bool done() const { return rows_left_ == 0; }

   private:
    friend class RasterCache;
    std::filesystem::path path_, tmp_;
    std::ofstream out_;
    ContentHash hash_;
    std::uint32_t width_ = 0, height_ = 0, rows_left_ = 0;
    std::uint64_t art_ = 0;
  };
  // The entry for art asked at w x h (as load and store name it), holding pixels_w x
  // pixels_h pixels (the rasteriser may trim a fraction of a pixel).
  std::unique_ptr<Writer> begin_entry(std::uint64_t art, int w, int h, bool stretched, int pixels_w, int pixels_h);
  // Puts a complete entry in place (false: it was not complete or not written, and is gone).
  bool finish_entry(std::unique_ptr<Writer> entry);
  // Drops an entry begun but not finished.
  void abandon_entry(std::unique_ptr<Writer> entry);
  // An entry on disk, or one waiting to be written.
  bool has(std::uint64_t art, int w, int h, bool stretched) const;

  // The smallest width of at least `w` held for art `art` at its own aspect (0: none), so a
  // growing image can be drawn from one raster it reaches at most.
  int width_at_least(std::uint64_t art, int w);
  // Bytes of the entries on disk (as this process knows them: its own writes and the folder as
  // it was first looked at); kept under the cap at every entry put in place.
  std::uintmax_t bytes_held();
  // The cap; a test may lower it.
  void set_cap(std::uintmax_t bytes) { cap_ = bytes; }

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path entry_path(std::uint64_t art, int w, int h, bool stretched) const;
  std::uint64_t hits() const { return hits_; }
  std::uint64_t misses() const { return misses_; }

 private:
  // The folder's entries, read once; then kept up to date by this process.
  struct Entry {
    std::filesystem::path path;
    std::uint64_t art = 0;
    int w = 0;
    bool stretched = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
  };
  void index_folder();
  void note_entry(const std::filesystem::path& path, std::uintmax_t size);
  void forget_entry(const std::filesystem::path& path);
  // Removes the oldest entries while more than the cap is held.
  void prune();
  // A temporary beside the entry's path, opened for writing (false: the cache is off or failed).
  bool open_temporary(const std::filesystem::path& path, std::filesystem::path& tmp, std::ofstream& out);
  // Closes the temporary with the header in front and renames it over the entry.
  bool put_in_place(std::ofstream& out, const std::filesystem::path& tmp, const std::filesystem::path& path,
                    std::uint32_t w, std::uint32_t h, std::uint64_t art, std::uint64_t pixels);
  void write_failed(std::filesystem::path tmp);  // a copy: it may belong to a pending entry that goes
  struct Pending {
    std::filesystem::path path, tmp;
    std::string bytes;  // header and pixels
    std::size_t written = 0;
    std::ofstream out;
    ContentHash hash;  // of the pixels written so far
  };
  std::deque<Pending> pending_;
  std::filesystem::path dir_;
  LogFn log_;
  bool write_failed_ = false, indexed_ = false;
  std::vector<Entry> entries_;
  std::uintmax_t total_ = 0, cap_;
  std::uint64_t hits_ = 0, misses_ = 0;
};

}  // namespace wt
