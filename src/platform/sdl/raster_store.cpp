#include "platform/sdl/raster_store.h"

#include <algorithm>

namespace wt {
namespace {

constexpr std::uint64_t stand_in_frames = 60;  // frames a larger stand-in stays unused once its image stands
constexpr std::uint64_t idle_frames_min = 60;  // frames undrawn before a raster may go for the byte bound

}  // namespace

// A kept turn is still shown while it was drawn in the last `frames` frames, or while its
// image is still asked for and was last drawn at that turn: under a popup's card, or in the
// saved lower layers, the draw is left out but the wheel stands there all the same.
bool RasterStore::still_shown(const Raster& r, const Raster::Standing& st, std::uint64_t frame, std::uint64_t frames) {
  if (st.frame + frames >= frame) return true;
  return r.last_used + frames >= frame && st.frame == r.last_turn_frame && same_turn(st.turn, r.last_turn);
}

void RasterStore::end_frame(std::uint64_t frame) {
  using namespace raster_store_limits;
  for (auto* m : {&sprites_, &texts_})
    for (auto& [key, sized] : *m) std::erase_if(sized.rasters, [](const Raster& x) { return x.size < 0; });
  if (crowded_ || frame % 30 == 0) {
    // Rasters made this frame took an image past its bound, or one stands at its exact size: the
    // least recently drawn go (none of this frame's draws is held back any more).
    crowded_ = false;
    for (auto* m : {&sprites_, &texts_})
      for (auto& [key, sized] : *m) {
        // A pulse stands still for a few frames at each turn: its stand-in stays while it is used,
        // and a small one for good (an icon that bounces now and then).
        if (!scaling_free_ && std::any_of(sized.rasters.begin(), sized.rasters.end(),
                                          [&](const Raster& x) { return x.standing_size && x.last_used == frame; }))
          std::erase_if(sized.rasters, [&](const Raster& x) {
            return !x.standing_size && x.last_used + stand_in_frames < frame && x.w * x.h >= kept_stand_in_max;
          });
        while (!sized.shape && sized.rasters.size() > sizes_per_image) {
          auto oldest = std::min_element(sized.rasters.begin(), sized.rasters.end(),
                                         [](const Raster& x, const Raster& y) { return x.last_used < y.last_used; });
          sized.rasters.erase(oldest);
        }
      }
  }
  auto sweep = [](std::unordered_map<std::string, Sized>& m, std::uint64_t keep_from) {
    for (auto it = m.begin(); it != m.end();) {
      auto& r = it->second.rasters;
      std::erase_if(r, [&](const Raster& x) { return x.last_used < keep_from && !x.held(keep_from); });
      // An image's largest size is remembered for its next growth.
      if (r.empty() && !it->second.missing && it->second.reached == 0) it = m.erase(it);
      else ++it;
    }
  };
  if (release_after_ && frame >= release_after_) {
    sweep(sprites_, release_after_);
    sweep(texts_, release_after_);
    release_after_ = 0;
  }
  if (budget_ > 0) keep_within_budget(frame);
  // Texts change all the time (counting figures): keep only the recently drawn ones.
  if (frame % 30 == 0 && text_count() > 64 && frame > 30) sweep(texts_, frame - 30);
  // The built-in shapes come at a size (and a turn) per particle of a burst: what no burst
  // draws any more goes within a second.
  if (frame % 30 == 0 && frame > 60)
    for (auto& [key, sized] : sprites_)
      if (sized.shape) std::erase_if(sized.rasters, [&](const Raster& x) { return x.last_used + 60 < frame; });
  // Turned copies of a spinning image pile up: keep the angles of the last two seconds.
  if (frame % 60 == 0 && frame > 120)
    for (auto* m : {&sprites_, &texts_})
      for (auto& [key, sized] : *m)
        for (Raster& r : sized.rasters) {
          std::erase_if(r.turned, [&](const Turned& t) { return t.last_used + 120 < frame; });
          std::erase_if(r.standing, [&](const Raster::Standing& st) { return !still_shown(r, st, frame, 120); });
          std::erase_if(r.ring, [&](const Raster::RingCopy& c) { return c.last_used + 120 < frame; });
        }
}

void RasterStore::keep_within_budget(std::uint64_t frame) {
  std::size_t total = bytes();
  if (total <= budget_) return;
  // First the kept turns no draw of the last frames used (a wheel that stood at another angle):
  // they are remade only if that turn stands again. A turn still asked for stays, though its
  // draw was left out (under a card, in the saved layers, where the frame did not change):
  // freed, it was turned again and kept again, two slow frames, whenever the layers over it
  // had to be drawn.
  for (auto* m : {&sprites_, &texts_})
    for (auto& [key, sized] : *m)
      for (Raster& r : sized.rasters)
        std::erase_if(r.standing, [&](const Raster::Standing& st) {
          if (!st.image || still_shown(r, st, frame, 2)) return false;
          total -= std::min(total, st.image->bytes());
          return true;
        });
  if (total <= budget_) return;
  // Then whole rasters, least recently drawn first.
  struct Idle {
    std::uint64_t last, serial;
    Sized* sized;
    std::size_t bytes;
  };
  std::vector<Idle> idle;
  for (auto* m : {&sprites_, &texts_})
    for (auto& [key, sized] : *m)
      for (const Raster& r : sized.rasters)
        // (Not one held ahead for the next screen: a slow device may take many frames to hold
        // all of it, and would read the first back again.)
        if (r.last_used + idle_frames_min < frame && !r.held(frame))
          idle.push_back(Idle{r.last_used, r.serial, &sized, bytes_of(r)});
  std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.last < b.last; });
  for (const Idle& i : idle) {
    if (total <= budget_) break;
    std::erase_if(i.sized->rasters, [&](const Raster& r) { return r.serial == i.serial; });
    total -= std::min(total, i.bytes);
    ++evicted_;
  }
}

void RasterStore::drop_sprites_of(int pixels, std::uint64_t frame) {
  for (auto& [key, sized] : sprites_)
    std::erase_if(sized.rasters, [&](const Raster& r) { return r.w * r.h >= pixels && !r.held(frame); });
}

void RasterStore::clear() {
  sprites_.clear();
  texts_.clear();
  release_after_ = 0;
}

std::size_t RasterStore::sprite_count() const {
  std::size_t n = 0;
  for (const auto& [k, s] : sprites_) n += s.rasters.size();
  return n;
}

std::size_t RasterStore::textures() const {
  std::size_t n = 0;
  for (const auto* m : {&sprites_, &texts_})
    for (const auto& [key, sized] : *m)
      for (const Raster& r : sized.rasters) {
        n += r.tex != nullptr;
        for (const Turned& t : r.turned) n += t.tex != nullptr;
      }
  return n;
}

std::size_t RasterStore::text_count() const {
  std::size_t n = 0;
  for (const auto& [k, s] : texts_) n += s.rasters.size();
  return n;
}

std::size_t RasterStore::turning_bytes() const {
  std::size_t n = 0;
  for (const auto* m : {&sprites_, &texts_})
    for (const auto& [key, sized] : *m)
      for (const Raster& r : sized.rasters) {
        if (r.turned_ever) n += r.turn.bytes();  // large images keep the same kind of source unturned
        for (const Raster::Standing& st : r.standing) n += st.image ? st.image->bytes() : 0;
        for (const Raster::RingCopy& c : r.ring)
          n += c.image.image.bytes() + c.image.columns.capacity() * sizeof(TurnedImage::Row);
        for (const Turned& t : r.turned) n += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
      }
  return n;
}

std::size_t RasterStore::bytes_of(const Raster& r) {
  const std::size_t plain = static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4;
  std::size_t b = (r.tex ? plain : 0) + (r.runs ? plain / 2 : 0) + (r.pixels ? plain : 0) + r.turn.bytes();
  for (const Raster::Standing& st : r.standing) b += st.image ? st.image->bytes() : 0;
  for (const Raster::RingCopy& c : r.ring) b += c.image.image.bytes();
  for (const Turned& t : r.turned) b += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  return b;
}

std::size_t RasterStore::bytes() const {
  std::size_t n = 0;
  for (const auto* m : {&sprites_, &texts_})
    for (const auto& [key, sized] : *m)
      for (const Raster& r : sized.rasters) n += bytes_of(r);
  return n;
}

std::vector<std::pair<std::string, std::size_t>> RasterStore::largest_holders(std::size_t n,
                                                                              std::uint64_t frame) const {
  std::vector<std::pair<std::string, std::size_t>> out;
  for (const auto* m : {&sprites_, &texts_})
    for (const auto& [key, sized] : *m) {
      std::size_t b = 0;
      std::uint64_t last = 0;
      std::string sizes;
      for (const Raster& r : sized.rasters) {
        b += bytes_of(r);
        last = std::max(last, r.last_used);
        sizes.append(1, ' ').append(std::to_string(r.w)).append(1, 'x').append(std::to_string(r.h));
      }
      out.emplace_back(key + sizes + " drawn " + std::to_string(frame - std::min(frame, last)) + " frames ago", b);
    }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (out.size() > n) out.resize(n);
  return out;
}

}  // namespace wt
