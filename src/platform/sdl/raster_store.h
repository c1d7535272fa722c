#pragma once
// The rasters held in memory: every image and text at the sizes it is drawn at, each with the
// copies made of it for drawing (its texture, its run-length pixels, its turning source and
// turned copies). Decides which size a draw gets (exact once an image stands still, one
// larger raster scaled while it grows, shrinks or pulses), bounds the sizes of each image and
// frees what frames no longer draw. Knows nothing of how rasters are made: the canvas hands
// that in.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/turning_blit.h"

namespace wt {

struct SdlDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

class RasterStore {
 public:
  // A small image turned in advance: the software renderer's own turning builds and frees a
  // surface on every draw. `px`, `py` are where the pivot lies in it.
  struct Turned {
    int step = 0;
    bool flip_x = false, flip_y = false;
    float pivot_x = 0, pivot_y = 0;  // pivot in the unturned raster, pixels
    TexturePtr tex;                  // for the renderer, or
    TurnSource pixels;               // software renderer: blended by our own blitter (no generic tinting)
    int w = 0, h = 0;
    double px = 0, py = 0;
    std::uint64_t last_used = 0;
  };
  struct Raster {
    std::uint64_t serial = 0;  // new for every raster made: its pixels never change
    int size = 0;              // the width (sprites) or font pixel height (texts) it was made for
    int w = 0, h = 0;
    TexturePtr tex;
    std::uint64_t last_used = 0;
    bool opaque = false;         // no transparent pixel: drawn without blending when fully opaque
    bool standing_size = false;  // made once its image held still at this size
    SDL_Rect inner{};            // else a large opaque inside, copied without blending (empty: none)
    bool inner_known = false;    // looked for (an image held for our own blitter: when first drawn at its size)
    SurfacePtr runs;             // software renderer: the pixels run-length encoded, for blit_direct
    SurfacePtr pixels;           // kept for small images, which are turned in advance
    std::vector<Turned> turned;
    TurnSource turn;  // made when first drawn turned directly (or scaled, tinted, or large)
    bool turned_ever = false;
    // Drawn before: SDL encodes a run-length image on its first blit, which blends a
    // translucent pixel a little otherwise than the blit before it did.
    bool drawn = false;
    // Read into memory ahead and not drawn since, up to this frame: the bound, a sweep of the
    // unused and a change of screen keep it (for ten seconds at most: a start screen's wait).
    std::uint64_t held_until = 0;
    bool held(std::uint64_t frame) const { return held_until >= frame; }
    // Its pixels and copies freed, and never chosen again: it goes at the end of the frame.
    void let_go() {
      size = -1;
      tex.reset();
      runs.reset();
      pixels.reset();
      turn = TurnSource{};
      turned.clear();
      standing.clear();
      ring.clear();
    }
    // The turn last asked for (see TurnedCopies::choose_filter).
    std::uint64_t asked_turn_frame = 0;
    double asked_turn_angle = 0;
    bool asked_turn_filtered = true;
    Turn last_turn;  // how it was last turned directly, and in which frame
    std::uint64_t last_turn_frame = 0;
    // Turns drawn in the last frames, each with its image kept turned once it stands still:
    // a label on two segments of a wheel at rest stands still twice.
    struct Standing {
      Turn turn;
      std::uint64_t frame = 0;
      std::unique_ptr<TurnedImage> image;
      bool wanted = false;             // to be made between frames; drawn from once made
      int target_w = 0, target_h = 0;  // the target it is made for
    };
    std::vector<Standing> standing;
    // Drawn turned several times a frame (a ring of rays): turned copies up to a quarter turn,
    // drawn further turned by quarters.
    struct RingCopy {
      int step = 0;
      float pivot_x = 0, pivot_y = 0;
      QuarterImage image;
      std::uint64_t last_used = 0;
    };
    std::vector<RingCopy> ring;
    bool in_ring = false;
    std::uint64_t turns_frame = 0;
    int turns_in_frame = 0;
  };
  // Rasters of one image at the sizes it has been drawn at, at most three at once. A size asked
  // for in eight frames in a row is rasterised exactly; while the size keeps changing (an
  // animation) the image is drawn scaled from one larger raster, made at the largest size it
  // reached in its animations so far, on a coarse ladder. Several steady sizes of one image
  // (the same key drawn large and small) each become exact.
  struct Asked {
    int size = -1, frames = 0;
    std::uint64_t last = 0;
  };
  struct Sized {
    std::array<Asked, 4> asked{};
    bool missing = false;
    bool shape = false;               // a built-in shape (spark, disc, ring, glow)
    int reached = 0;                  // the largest size asked for while changing
    int last_size = -1, resizes = 0;  // the size last asked for; changes of size in a row, each within a second
    std::uint64_t last_resize = 0;
    std::deque<Raster> rasters;  // a deque: a raster held for a later draw in the frame stays put
  };

  // The rasters of a sprite key ("name#frame") or a text key.
  Sized& sprite(const std::string& key) { return sprites_[key]; }
  Sized& text(const std::string& key) { return texts_[key]; }
  // Every raster held, sprites' and texts'.
  template <class F>
  void each_raster(F&& f) {
    for (auto* m : {&sprites_, &texts_})
      for (auto& [key, sized] : *m)
        for (Raster& r : sized.rasters) f(r);
  }
  std::uint64_t next_serial() { return ++serial_; }
  // The raster a draw of `exact` pixels gets in frame `frame` (see Sized); `known(w)`: a size
  // of at least w the disk cache holds (0: none); `make(w)`: a new raster of size w;
  // `soon(w)`: true while a raster of size w is being made between frames, which an image
  // already held at another size waits for, drawn scaled from what it holds.
  template <class Known, class Make, class Soon>
  const Raster* choose(std::uint64_t frame, Sized& s, int exact, Known&& known, Make&& make, Soon&& soon);
  template <class Known, class Make>
  const Raster* choose(std::uint64_t frame, Sized& s, int exact, Known&& known, Make&& make) {
    return choose(frame, s, exact, known, make, [](int) { return false; });
  }
  // After a frame is drawn (no draw of it is held back any more): sizes beyond an image's
  // bound go, and what was not drawn lately.
  void end_frame(std::uint64_t frame);
  // Frees, at the end of frame `frame`, every raster not drawn since it began.
  void release_unused_after(std::uint64_t frame) { release_after_ = frame; }
  // Bytes the rasters may hold (0: no bound). Beyond it, end_frame frees the copies and rasters
  // drawn least recently, none drawn in the last second: an image freed comes back from the disk
  // cache (or its font) when next drawn.
  void set_budget(std::size_t bytes) { budget_ = bytes; }
  // On a GPU scaling costs nothing and each new raster is an upload: a draw takes a held raster
  // up to `gpu_size_slack` larger instead of its exact size, and a larger stand-in stays for
  // the next bounce whatever its size (the byte bound still applies).
  void set_scaling_free(bool on) { scaling_free_ = on; }
  std::size_t budget() const { return budget_; }
  std::uint64_t evicted() const { return evicted_; }  // rasters freed for the bound so far
  // Frees now the sprites' rasters of at least `pixels` (a screen's backgrounds).
  void drop_sprites_of(int pixels, std::uint64_t frame);  // (but not those held ahead for the next screen)
  void clear();
  std::size_t sprite_count() const;
  std::size_t textures() const;  // textures held, turned copies' included
  std::size_t text_count() const;
  std::size_t turning_bytes() const;
  // About how many bytes a raster holds, its copies included; and all of them together.
  static std::size_t bytes_of(const Raster& r);
  std::size_t bytes() const;
  // The `n` images holding the most, each named with how many frames before `frame` it was drawn.
  std::vector<std::pair<std::string, std::size_t>> largest_holders(std::size_t n, std::uint64_t frame) const;

 private:
  static bool still_shown(const Raster& r, const Raster::Standing& st, std::uint64_t frame, std::uint64_t frames);
  std::unordered_map<std::string, Sized> sprites_, texts_;
  std::uint64_t serial_ = 0;
  std::uint64_t release_after_ = 0;  // the frame after which unused rasters are freed (0: none)
  bool crowded_ = false;             // an image holds more rasters than its bound since this frame
  std::size_t budget_ = 0;
  std::uint64_t evicted_ = 0;
  bool scaling_free_ = false;
  void keep_within_budget(std::uint64_t frame);
};

namespace raster_store_limits {
constexpr int steady_frames = 8;            // frames in a row a size is asked for before it is rasterised exactly
constexpr double growth_ladder = 1.26;      // between the sizes a changing image is rasterised at
constexpr std::size_t sizes_per_image = 3;  // rasters of one image (or text) held at once
constexpr std::uint64_t pulse_frames =
    180;  // an image that changed size 3 times, each within these of the last, is changing
constexpr double gpu_size_slack = 1.12;  // see set_scaling_free
constexpr int quick_stand_in_min = 400;  // pixels wide from which an image first drawn gets a quick half-size stand-in
constexpr int kept_stand_in_max = 256 * 256;  // pixels of a stand-in kept for the next bounce all the same
}  // namespace raster_store_limits

template <class Known, class Make, class Soon>
const RasterStore::Raster* RasterStore::choose(std::uint64_t frame_, Sized& s, int exact, Known&& known, Make&& make,
                                               Soon&& soon) {
  using namespace raster_store_limits;
  if (s.missing || exact < 1) return nullptr;
  for (Raster& r : s.rasters)
    if (r.size == exact) {
      r.last_used = frame_;
      return &r;
    }
  if (scaling_free_) {
    Raster* near = nullptr;
    for (Raster& r : s.rasters)
      if (r.size > exact && r.size <= exact * gpu_size_slack && (!near || r.size < near->size)) near = &r;
    if (near) {
      near->last_used = frame_;
      return near;
    }
  }
  // How many frames in a row this size has been asked for (a size seen again in the same frame
  // does not count twice; a gap of a frame starts over).
  Asked* a = nullptr;
  for (Asked& q : s.asked)
    if (q.size == exact) a = &q;
  if (!a) {
    a = &s.asked[0];
    for (Asked& q : s.asked)
      if (q.last < a->last) a = &q;
    *a = Asked{exact, 0, 0};
  }
  if (a->last != frame_) {
    a->frames = a->last + 1 == frame_ ? a->frames + 1 : 1;
    a->last = frame_;
  }
  // A slow pulse holds each size for a few frames: it is still changing size if it changed
  // several times within the last second.
  if (exact != s.last_size) {
    s.resizes = s.last_resize + pulse_frames > frame_ ? s.resizes + 1 : 1;
    s.last_resize = frame_;
    s.last_size = exact;
  }
  const bool pulsing = s.resizes >= 3 && s.last_resize + pulse_frames > frame_;
  int want = exact;
  // The first draw of an image is at its exact size: most images stand still.
  if ((a->frames < steady_frames || pulsing) && (!s.rasters.empty() || s.reached > 0)) {
    s.reached = std::max(s.reached, exact);
    // Growing, shrinking or pulsing: drawn scaled from the nearest larger raster held, else from
    // one made at the largest size the image has reached (on a coarse ladder, so the sizes of
    // a first growth are few and the same in every run, and a later start reads them back).
    // A slow pulse holds each pixel size for two or three frames: rasterising each of those
    // would cost more than scaling them.
    Raster* best = nullptr;
    for (Raster& r : s.rasters)
      if (r.size >= exact && (!best || r.size < best->size)) best = &r;
    if (best) {
      best->last_used = frame_;
      return best;
    }
    const auto on_ladder = [](int px) {
      return static_cast<int>(
          std::ceil(std::pow(growth_ladder, std::ceil(std::log(px) / std::log(growth_ladder) - 1e-9))));
    };
    want = on_ladder(s.reached);
    if (const int held = known(want); held > 0 && held <= want * 2) want = held;  // read back rather than made
    for (Raster& r : s.rasters)
      if (r.size == want) {
        r.last_used = frame_;
        return &r;
      }
  }
  // Rasterising a large image costs frames their time: one held at another size is drawn
  // scaled (the nearest larger, else the largest) while the size it wants is made ahead.
  if (!s.rasters.empty() && soon(want)) {
    Raster* held = nullptr;
    for (Raster& r : s.rasters)
      if (!held || (held->size < want ? r.size > held->size : r.size >= want && r.size < held->size)) held = &r;
    held->last_used = frame_;
    return held;
  }
  // Nothing held: a quick raster at half the size (a quarter of the pixels) stands in.
  const bool quick = s.rasters.empty() && want >= quick_stand_in_min && soon(want);
  if (quick) want = (want + 1) / 2;
  // Standing still at last: the large stand-ins it was scaled from, unless drawn in this frame
  // (no draw held back refers to them), let go of their pixels before its own raster is made:
  // a large panel's two rasters together would set the peak of memory.
  if (!quick && !scaling_free_ && want == exact && a->frames >= steady_frames)
    for (Raster& x : s.rasters)
      if (!x.standing_size && x.size > exact && x.last_used < frame_ && !x.held(frame_) &&
          x.w * x.h >= kept_stand_in_max)
        x.let_go();
  Raster r = make(want);
  if (!r.tex && !r.runs && r.turn.empty()) {
    s.missing = true;
    return nullptr;
  }
  r.last_used = frame_;
  r.standing_size = !quick && want == exact && a->frames >= steady_frames;
  s.rasters.push_back(std::move(r));
  // Standing still at last: the larger stand-ins it was scaled from go, unless drawn this frame.
  if (s.rasters.size() > sizes_per_image || s.rasters.back().standing_size) crowded_ = true;
  return &s.rasters.back();
}

}  // namespace wt
