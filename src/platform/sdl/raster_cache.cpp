/*
 * Keeps rasterised art as files: load reads one back and checks it, and store puts one on disk.
 * Images of 512 x 512 pixels or more, and entries filled through a Writer, go straight to a
 * temporary, while smaller ones wait in pending_ until write_some or flush takes them. Both ways
 * start in open_temporary and end in put_in_place, which adds the header, renames the file and
 * prunes the folder. entries_ and total_ mirror the folder and are filled by index_folder before
 * the first write. After one failed write, write_failed_ stops further writing, while load still
 * reads what is there.
 */
#include "platform/sdl/raster_cache.h"

#include <algorithm>
#include <chrono>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace wt {
namespace {

// File layout: this header, then the rows of ARGB8888 pixels without padding.
constexpr char magic[8] = {'W', 'T', 'R', 'A', 'S', 'T', 'E', '1'};
// Written and read as raw memory, so the fields stand in the machine's own byte order. The
// assertion below holds the size at 8 + 4 + 4 + 8 + 8 = 32 bytes, without padding; a changed
// layout also needs a different magic, or old files would be read with the new fields.
struct Header {
  char magic[8];
  std::uint32_t width, height;
  std::uint64_t art;     // content hash of the art file
  std::uint64_t pixels;  // content hash of the pixels that follow
};
static_assert(sizeof(Header) == 32);

// Bounds what load allocates from a header it has not yet verified: at most 4096 x 4096 x 4 bytes,
// or 64 MiB.
constexpr int largest_side = 4096;
// 262144 pixels of 4 bytes are 1 MiB, so the pixels of a queued entry, which has fewer, fit in a
// single piece of write_some.
constexpr std::size_t write_at_once_px = 512 * 512;
// Old entries (art that changed, other display sizes) are removed beyond this, oldest first.
constexpr std::uintmax_t keep_bytes = 256u << 20;

// Each step can be undone (a shift folded in, a multiply by an odd number), so two different
// inputs never give the same result here.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

// load checks with this what the writers hashed in pieces, so it goes through ContentHash and not
// through a loop of its own.
std::uint64_t content_hash(const void* data, std::size_t size) {
  ContentHash h;
  h.add(data, size);
  return h.digest();
}

// The result must not depend on how the bytes are cut up, so only whole 32-byte blocks reach the
// lanes and the rest waits in tail_. With 20 bytes waiting, 50 more give 12 to fill the tail, one
// block of 32 straight from the input, and 6 left waiting.
void ContentHash::add(const void* data, std::size_t size) {
  // Four independent lanes, so the multiplies of neighbouring words overlap.
  const auto* p = static_cast<const unsigned char*>(data);
  size_ += size;
  auto block = [this](const unsigned char* b) {
    for (std::size_t k = 0; k < 4; ++k) {
      std::uint64_t w;
      // Copied because the input may lie at any address, where reading it as a 64-bit word
      // directly would not be allowed.
      std::memcpy(&w, b + 8 * k, 8);
      lane_[k] = (lane_[k] ^ w) * 0x100000001B3ull;
      // A multiply carries changes only towards the higher bits; this brings them back down to the
      // low ones.
      lane_[k] ^= lane_[k] >> 29;
    }
  };
  if (tail_size_ > 0) {
    const std::size_t n = std::min(size, tail_.size() - tail_size_);
    std::memcpy(tail_.data() + tail_size_, p, n);
    tail_size_ += n;
    p += n;
    size -= n;
    // The input is used up and the block still not full. Going on would copy to the start of tail_
    // and mark it empty, losing the waiting bytes.
    if (tail_size_ < tail_.size()) return;
    block(tail_.data());
    tail_size_ = 0;
  }
  for (; size >= 32; p += 32, size -= 32) block(p);
  std::memcpy(tail_.data(), p, size);
  tail_size_ = size;
}

// Changes nothing, so more can be added afterwards. Starting from the size separates inputs that
// differ only in length, and mixing after each lane makes the lanes' order count. Up to 31 waiting
// bytes are folded in one by one.
std::uint64_t ContentHash::digest() const {
  std::uint64_t h = size_;
  for (std::uint64_t l : lane_) h = mix(h ^ l);
  for (std::size_t i = 0; i < tail_size_; ++i) h = (h ^ tail_[i]) * 0x100000001B3ull;
  return mix(h);
}

// Does not touch the disk. The log function must be callable, since load and write_failed call it
// without checking.
RasterCache::RasterCache(std::filesystem::path dir, LogFn log)
    : dir_(std::move(dir)), log_(std::move(log)), cap_(keep_bytes) {}

// A variable that is set but empty counts as not set.
std::filesystem::path RasterCache::default_dir() {
  std::filesystem::path base;
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".cache";
  else return {};
  return base / "wheeltown" / "art";
}

// The size in the name is the one asked for; the header holds the size of the pixels. Art 0x2a
// stretched to 640 x 360 gives 000000000000002a-640x360s.raster. parse_entry_name reads this form
// back, so the two must change together.
std::filesystem::path RasterCache::entry_path(std::uint64_t art, int w, int h, bool stretched) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d%s.raster", static_cast<unsigned long long>(art), w, h,
                stretched ? "s" : "");
  return dir_ / name;
}

// The surface has the header's size, which may differ from w x h. Only the disk is looked at: an
// entry still in pending_ is a miss, although has and width_at_least count it.
SDL_Surface* RasterCache::load(std::uint64_t art, int w, int h, bool stretched) {
  if (dir_.empty()) return nullptr;
  const auto path = entry_path(art, w, h, stretched);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ++misses_;
    return nullptr;
  }
  Header head{};
  // Removing the file and forgetting it go together, so total_ does not keep counting bytes that
  // are gone.
  auto damaged = [&](const char* why) -> SDL_Surface* {
    in.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    forget_entry(path);
    log_("art cache: " + path.filename().string() + " " + why + "; made again");
    ++misses_;
    return nullptr;
  };
  if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return damaged("is cut short");
  if (std::memcmp(head.magic, magic, sizeof magic) != 0 || head.art != art)
    return damaged("is not an entry of this art");
  // This comes before the allocation because the hash can only be checked once the pixels are
  // read.
  if (head.width < 1 || head.height < 1 || head.width > largest_side || head.height > largest_side)
    return damaged("has an impossible size");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(head.width), static_cast<int>(head.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  // No memory for the surface says nothing against the file, so it stays and counts as neither hit
  // nor miss.
  if (!s) return nullptr;
  const std::size_t row = static_cast<std::size_t>(head.width) * 4;
  bool ok = true;
  // Read straight into the surface: no second copy of a large background.
  if (static_cast<std::size_t>(s->pitch) == row) {
    ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(row * head.height)));
  } else {
    for (std::uint32_t y = 0; y < head.height && ok; ++y)
      ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(row)));
  }
  // The pixels must end exactly where the file does.
  const bool trailing = ok && in.peek() != std::char_traits<char>::eof();
  std::uint64_t sum = 0;
  if (ok && static_cast<std::size_t>(s->pitch) == row) sum = content_hash(s->pixels, row * head.height);
  else if (ok) {
    // The stored hash covers rows without padding, so the surface's padding has to be left out
    // before hashing.
    std::vector<unsigned char> rows(row * head.height);
    for (std::uint32_t y = 0; y < head.height; ++y)
      std::memcpy(rows.data() + y * row, static_cast<char*>(s->pixels) + y * s->pitch, row);
    sum = content_hash(rows.data(), rows.size());
  }
  if (!ok || trailing || sum != head.pixels) {
    SDL_FreeSurface(s);
    return damaged(!ok ? "is cut short" : trailing ? "is too long" : "is damaged");
  }
  ++hits_;
  // Used now: the last of the entries to go when the cap is reached.
  for (Entry& e : entries_)
    if (e.path == path) e.time = std::filesystem::file_time_type::clock::now();
  return s;
}

// The caller keeps its surface: the pixels are written or copied before this returns. Only a
// converted copy is freed here.
void RasterCache::store(std::uint64_t art, int w, int h, bool stretched, SDL_Surface* pixels) {
  if (dir_.empty() || !pixels || write_failed_) return;
  SDL_Surface* argb = pixels->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? pixels
                          : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  if (static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h) >= write_at_once_px) {
    // A large image is written now, from its own pixels: the frame that rasterised it took
    // far longer than the write, and a copy held for later would add to the peak of memory
    // just when a new screen makes all its backgrounds.
    if (auto entry = begin_entry(art, w, h, stretched, argb->w, argb->h)) {
      entry->add_rows(argb->pixels, argb->h, argb->pitch);
      finish_entry(std::move(entry));
    }
    if (argb != pixels) SDL_FreeSurface(argb);
    return;
  }
  Pending p;
  p.path = entry_path(art, w, h, stretched);
  const std::size_t row = static_cast<std::size_t>(argb->w) * 4;
  // The whole file as it will be, except for the hash: a 100 x 50 image takes 32 + 100 x 4 x 50 =
  // 20032 bytes.
  p.bytes.assign(sizeof(Header) + row * static_cast<std::size_t>(argb->h), '\0');
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(p.bytes.data() + sizeof(Header) + static_cast<std::size_t>(y) * row,
                static_cast<const char*>(argb->pixels) + y * argb->pitch, row);
  Header head{};
  std::memcpy(head.magic, magic, sizeof magic);
  head.width = static_cast<std::uint32_t>(argb->w);
  head.height = static_cast<std::uint32_t>(argb->h);
  head.art = art;
  std::memcpy(p.bytes.data(), &head, sizeof head);  // the pixels' hash follows when it is written
  if (argb != pixels) SDL_FreeSurface(argb);
  pending_.push_back(std::move(p));
}

bool RasterCache::open_temporary(const std::filesystem::path& path, std::filesystem::path& tmp, std::ofstream& out) {
  if (dir_.empty() || write_failed_) return false;
  // This must come before the temporary exists: index_folder lists .tmp files too, and prune could
  // then delete the one being written.
  if (!indexed_) index_folder();
  // A temporary renamed over the entry, so a reader never sees half of one; one per process,
  // so two games starting at once do not write into one. Not flushed to disk: an entry torn
  // by a power cut fails its check and is made again.
  std::error_code ec;
  // An error here is not looked at, because opening the file below then fails as well.
  std::filesystem::create_directories(dir_, ec);
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%ld.tmp", static_cast<long>(::getpid()));
  // The temporary lies in the entry's own folder, so the rename stays within one file system, and
  // it ends in .tmp, which index_folder recognises.
  tmp = path;
  tmp += suffix;
  out.open(tmp, std::ios::binary | std::ios::trunc);
  // The header goes in last, once the pixels' hash is known; its room first.
  const Header blank{};
  if (out) out.write(reinterpret_cast<const char*>(&blank), sizeof blank);
  if (!out) {
    write_failed(tmp);
    return false;
  }
  return true;
}

bool RasterCache::put_in_place(std::ofstream& out, const std::filesystem::path& tmp, const std::filesystem::path& path,
                               std::uint32_t w, std::uint32_t h, std::uint64_t art, std::uint64_t pixels) {
  Header head{};
  std::memcpy(head.magic, magic, sizeof magic);
  head.width = w;
  head.height = h;
  head.art = art;
  head.pixels = pixels;
  // Back over the blank header. The flush brings out a failed write while the old entry, if any,
  // is still untouched; only then comes the rename.
  out.seekp(0);
  bool ok = static_cast<bool>(out.write(reinterpret_cast<const char*>(&head), sizeof head));
  ok = ok && static_cast<bool>(out.flush());
  out.close();
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    write_failed(tmp);
    return false;
  }
  note_entry(path, sizeof(Header) + static_cast<std::uintmax_t>(w) * h * 4);
  prune();
  return true;
}

// Empties pending_, so any reference to a waiting entry is invalid after this call. The cache does
// not try to write again as long as this object lives.
void RasterCache::write_failed(std::filesystem::path tmp) {
  std::error_code ec;
  std::filesystem::remove(tmp, ec);
  if (write_failed_) return;
  write_failed_ = true;  // say it once; the game runs on without the cache
  log_("art cache: cannot write in " + dir_.string() + "; art is rasterised at every start");
  pending_.clear();
}

// Time is checked after a piece, so even a budget of 0 makes progress. An entry not yet complete
// stays at the front with its file open, and the next call goes on from p.written.
bool RasterCache::write_some(double budget_ms) {
  const auto t0 = std::chrono::steady_clock::now();
  const auto spent = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  while (!pending_.empty()) {
    if (write_failed_) {
      pending_.clear();
      break;
    }
    Pending& p = pending_.front();
    if (!p.out.is_open()) {
      // A failure here has gone through write_failed, which destroyed p along with the queue, so
      // the loop is left without touching p. The function then returns false, which also ends
      // flush.
      if (!open_temporary(p.path, p.tmp, p.out)) break;
      // open_temporary has already written the header's room, and the hash covers the pixels
      // alone.
      p.written = sizeof(Header);
    }
    // A megabyte at a time, hashed as it goes: a large background is written over several
    // idle pauses, none of them long.
    const std::size_t n = std::min<std::size_t>(p.bytes.size() - p.written, 1u << 20);
    p.hash.add(p.bytes.data() + p.written, n);
    if (!p.out.write(p.bytes.data() + p.written, static_cast<std::streamsize>(n))) {
      p.out.close();
      write_failed(p.tmp);
      break;
    }
    p.written += n;
    if (p.written == p.bytes.size()) {
      Header head;
      std::memcpy(&head, p.bytes.data(), sizeof head);
      if (!put_in_place(p.out, p.tmp, p.path, head.width, head.height, head.art, p.hash.digest())) break;
      pending_.pop_front();
    }
    if (spent() >= budget_ms) break;
  }
  return !pending_.empty();
}

// The writer must come back through finish_entry or abandon_entry; merely destroying it leaves its
// temporary in the folder.
std::unique_ptr<RasterCache::Writer> RasterCache::begin_entry(std::uint64_t art, int w, int h, bool stretched,
                                                              int pixels_w, int pixels_h) {
  if (pixels_w < 1 || pixels_h < 1 || pixels_w > largest_side || pixels_h > largest_side) return nullptr;
  auto entry = std::make_unique<Writer>();
  entry->path_ = entry_path(art, w, h, stretched);
  if (!open_temporary(entry->path_, entry->tmp_, entry->out_)) return nullptr;
  entry->width_ = static_cast<std::uint32_t>(pixels_w);
  entry->height_ = entry->rows_left_ = static_cast<std::uint32_t>(pixels_h);
  entry->art_ = art;
  return entry;
}

// Rows come from top to bottom, hashed without their padding as load expects. Too many rows are
// refused with nothing written. rows_left_ goes down even when the disk refuses, so done alone
// does not prove success; finish_entry looks at the stream as well.
bool RasterCache::Writer::add_rows(const void* first, int rows, int pitch) {
  if (rows < 0 || static_cast<std::uint32_t>(rows) > rows_left_) return false;
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < rows && out_; ++y) {
    const char* r = static_cast<const char*>(first) + static_cast<std::ptrdiff_t>(y) * pitch;
    hash_.add(r, row);
    out_.write(r, static_cast<std::streamsize>(row));
  }
  rows_left_ -= static_cast<std::uint32_t>(rows);
  return static_cast<bool>(out_);
}

bool RasterCache::finish_entry(std::unique_ptr<Writer> entry) {
  if (!entry) return false;
  if (!entry->done() || !entry->out_) {
    abandon_entry(std::move(entry));
    return false;
  }
  return put_in_place(entry->out_, entry->tmp_, entry->path_, entry->width_, entry->height_, entry->art_,
                      entry->hash_.digest());
}

void RasterCache::abandon_entry(std::unique_ptr<Writer> entry) {
  if (!entry) return;
  // Read before closing, which can itself set the failure state. Only a refused write turns the
  // cache off; an entry given up halfway leaves it working.
  const bool refused = !entry->out_;
  entry->out_.close();
  if (refused) write_failed(entry->tmp_);
  std::error_code ec;
  std::filesystem::remove(entry->tmp_, ec);
}

// Looks for the name only, so a damaged file counts as held until load reads it.
bool RasterCache::has(std::uint64_t art, int w, int h, bool stretched) const {
  if (dir_.empty()) return false;
  const auto path = entry_path(art, w, h, stretched);
  for (const Pending& p : pending_)
    if (p.path == path) return true;
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void RasterCache::flush() {
  // 1e9 ms is more than eleven days, so in practice the queue empties before the budget ends.
  while (write_some(1e9)) {
  }
}

RasterCache::~RasterCache() { flush(); }

namespace {
// An entry's name: "<art in hex>-<w>x<h>[s].raster"; false for anything else.
bool parse_entry_name(const std::string& name, std::uint64_t& art, int& w, bool& stretched) {
  unsigned long long a = 0;
  int h = 0;
  char rest[16] = {};
  // All four parts must be there. The last takes at most 15 characters, enough for s.raster; a
  // longer ending is cut and matches neither form.
  if (std::sscanf(name.c_str(), "%16llx-%dx%d%15s", &a, &w, &h, rest) != 4) return false;
  const std::string tail = rest;
  stretched = tail == "s.raster";
  if (!stretched && tail != ".raster") return false;
  art = a;
  return w > 0 && h > 0;
}
}  // namespace

void RasterCache::index_folder() {
  indexed_ = true;
  entries_.clear();
  total_ = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
    const bool temporary = e.path().extension() == ".tmp";
    // Files with other endings are neither counted nor removed, as prune deletes only what
    // entries_ lists.
    if (e.path().extension() != ".raster" && !temporary) continue;
    std::error_code e1, e2;
    Entry entry;
    entry.path = e.path();
    entry.size = e.file_size(e1);
    entry.time = e.last_write_time(e2);
    // A file may vanish between being listed and being measured. Its size would then be the
    // largest possible number and ruin total_.
    if (e1 || e2) continue;
    // A temporary left by a process that ended mid-write still takes room until it goes.
    if (!temporary && !parse_entry_name(e.path().filename().string(), entry.art, entry.w, entry.stretched)) continue;
    total_ += entry.size;
    entries_.push_back(std::move(entry));
  }
  prune();
}

void RasterCache::note_entry(const std::filesystem::path& path, std::uintmax_t size) {
  // Keeps one entry for a path, so a rewritten file is not counted twice in total_.
  forget_entry(path);  // written anew
  Entry entry;
  entry.path = path;
  entry.size = size;
  entry.time = std::filesystem::file_time_type::clock::now();
  parse_entry_name(path.filename().string(), entry.art, entry.w, entry.stretched);
  total_ += size;
  entries_.push_back(std::move(entry));
}

void RasterCache::forget_entry(const std::filesystem::path& path) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->path == path) {
      total_ -= it->size;
      entries_.erase(it);
      return;
    }
}

// With widths 320, 640 and 1280 held, asking for 500 gives 640. Temporaries keep a width of 0, so
// a positive w never picks one.
int RasterCache::width_at_least(std::uint64_t art, int w) {
  if (dir_.empty()) return 0;
  if (!indexed_) index_folder();
  int best = 0;
  for (const Entry& e : entries_)
    if (e.art == art && !e.stretched && e.w >= w && (best == 0 || e.w < best)) best = e.w;
  for (const Pending& p : pending_) {
    std::uint64_t a = 0;
    int pw = 0;
    bool st = false;
    if (parse_entry_name(p.path.filename().string(), a, pw, st) && a == art && !st && pw >= w &&
        (best == 0 || pw < best))
      best = pw;
  }
  return best;
}

// Entries waiting in pending_ are not included.
std::uintmax_t RasterCache::bytes_held() {
  if (!indexed_ && !dir_.empty()) index_folder();
  return total_;
}

void RasterCache::prune() {
  if (total_ <= cap_) return;
  // Oldest first, down to three quarters of the cap, so the next few stores do not prune again.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  std::size_t gone = 0;
  std::error_code ec;
  // With the cap at 256 MiB, removal starts above 256 and stops at 192 or less. Dividing before
  // multiplying keeps a very large cap from overflowing. An entry just written has the newest time
  // and so goes last.
  while (gone < entries_.size() && total_ > cap_ / 4 * 3) {
    std::filesystem::remove(entries_[gone].path, ec);
    total_ -= entries_[gone].size;
    ++gone;
  }
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(gone));
}

}  // namespace wt
