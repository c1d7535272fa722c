#pragma once
// The software renderer's reuse of what earlier frames drew. A frame that changes little of
// the last (the window surface still shows it) is drawn only where it changed; otherwise lower
// layers that came the same way for a while are copied in from a saved picture instead of
// drawn again, and while a popup is declared open, what the large opaque card it drew in the
// last frame hides is left undrawn until the card fails to come. Owns the last frame's list of
// draws, the saved picture, the record of each frame's draws and their ages, and the card
// expected; it draws through the draws handed to it and through its host, the canvas.
#include <SDL.h>

#include <bit>
#include <cstdint>
#include <string_view>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"

namespace wt {

// A 64-bit digest of what a draw depends on (FNV-1a over whole words, then mixed).
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  Digest& add(std::uint64_t v) {
    h = (h ^ v) * 1099511628211ull;
    h ^= h >> 29;
    return *this;
  }
  Digest& add(double v) { return add(std::bit_cast<std::uint64_t>(v)); }
  Digest& add(int v) { return add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
  Digest& add(Color c) {
    return add(static_cast<std::uint64_t>(c.r) << 16 | static_cast<std::uint64_t>(c.g) << 8 | c.b);
  }
  Digest& add(std::string_view t) {
    add(static_cast<std::uint64_t>(t.size()));
    for (unsigned char ch : t) h = (h ^ ch) * 1099511628211ull;
    return *this;
  }
  std::uint64_t done() const { return h ^ (h >> 31); }
};

class FrameReuse {
 public:
  // The box of pixels a draw may touch.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  // What it needs of the canvas that draws.
  class Host {
   public:
    // The surface the frame is drawn into when its pixels may be reused (the software
    // renderer's window surface, 32 bits a pixel, the frame's size); null otherwise.
    virtual SDL_Surface* reuse_surface() = 0;
    // Draws what the renderer has queued; false on failure.
    virtual bool flush() = 0;
    virtual void set_clip(const SDL_Rect* r) = 0;
    virtual void fill_clear(const SDL_Rect* rects, int n) = 0;
    // Whether the frame's clear was still to come; it is not any more.
    virtual bool take_pending_clear() = 0;

   protected:
    ~Host() = default;
  };
  // Of the screen, the smallest opaque inside worth leaving what lies under it undrawn.
  static constexpr double occluder_share_min = 0.08;

  explicit FrameReuse(Host& host);
  FrameReuse(const FrameReuse&) = delete;
  FrameReuse& operator=(const FrameReuse&) = delete;

  // Off, every draw is drawn; both give the same pixels. Only the software renderer reuses.
  void set_enabled(bool on) { enabled_ = on; }
  // Off, no frame is drawn only where it changed (the saved layers still serve); the same pixels.
  void set_changes_only(bool on) {
    changes_only_ = on;
    last_valid_ = false;
  }
  // The surface may no longer show the last frame (a window event): the next is drawn whole.
  void forget_last_frame() { last_valid_ = false; }
  bool enabled() const { return enabled_; }
  void set_software(bool on) { software_ = on; }
  // `frame_digest`: everything a draw's pixels depend on besides its own arguments.
  void begin_frame(int w, int h, std::uint64_t frame_digest);
  // Whether a popup or dialog is declared open in this frame (after begin_frame, before the
  // frame's first draw): only then is a card looked for, and expected in the next frame.
  void set_popup_open(bool open) {
    popup_open_ = open;
    if (!open) excluding_ = false;
  }
  // Every draw goes through here with a digest of all it depends on, the box of pixels it may
  // touch and about how many it covers.
  template <class Draw>
  void call(std::uint64_t digest, Box box, double pixels, Draw&& draw);
  // An opaque inside of `rect` pixels drawn by the draw now running.
  void note_occluder(const SDL_Rect& rect);
  // Draws what is still held back (the frame came shorter than expected).
  void finish_frame();
  void end_frame();
  // A new screen: what is held back is drawn now, and nothing saved is of use any more.
  void forget_screen();
  std::uint64_t restores() const { return layer_restores_; }
  // Frames drawn only where they changed from the last.
  std::uint64_t changed_only_frames() const { return changed_only_frames_; }
  std::uint64_t occluded_frames() const { return occluded_frames_; }

 private:
  bool active() const { return enabled_ && software_; }
  // Runs one draw: around the rectangle an opaque draw later in the frame will cover, when
  // one is expected (and keeps it, to draw into that rectangle should it not come).
  template <class Draw>
  void run(std::uint64_t digest, const Box& box, Draw&& draw);
  // The expected opaque draw did not come: what was kept out of its rectangle is drawn there.
  void fill_occluded();
  // Copies the saved picture's pixels of `r` into the locked surface.
  void copy_saved(SDL_Surface* surface, const SDL_Rect& r);
  void give_up_matching();
  // Draws the draws held back so far in this frame, in order, and holds no more.
  void draw_held();
  void finish_matching();
  void replay_deferred();
  void take_saved_layers();
  void plan_saved_layers();
  // The draws of a frame that may change only a little of the last, held until it ends.
  struct Pending {
    std::uint64_t digest = 0;  // with the frame's digest mixed in
    Box box;
    double pixels = 0;
    std::function<void()> draw;
  };
  template <class Draw>
  void call_layered(std::uint64_t digest, Box box, double pixels, Draw&& draw);
  // The held frame drawn: only where it differs from the last, or else through the layers.
  void draw_pending();
  // The rectangles of the screen where this frame's draws differ from the last frame's (none
  // drawn, or drawn otherwise, or in another order), merged.
  std::vector<SDL_Rect> changed_rects() const;
  // The boxes on the screen, neighbours merged where that adds little (the whole screen when
  // there are very many).
  std::vector<SDL_Rect> merged_rects(const std::vector<Box>& boxes) const;
  // Hands the held draws to the layered drawing, in order.
  void pending_to_layers();

  Host& host_;
  // The saved lower layers (see end_frame).
  struct LayerDraw {
    std::uint64_t digest = 0;
    Box box;
    double pixels = 0;
  };
  struct SavedLayers {
    std::vector<std::uint32_t> px;
    std::vector<LayerDraw> draws;  // the draws it holds, in order
    std::uint64_t frame_digest = 0;
    int w = 0, h = 0;
  };
  enum class LayerMode { drawing, matching, saving };
  struct Held {
    std::function<void()> draw;
    bool saved = false;  // one of the saved picture's
    std::uint64_t digest = 0;
    Box box;
  };
  bool enabled_ = true, software_ = false, popup_open_ = false;
  // The last frame's draws, when the surface still shows just them, and where it lies.
  bool changes_only_ = true, last_valid_ = false, collecting_ = false;
  std::vector<LayerDraw> last_draws_;
  const void* last_pixels_ = nullptr;
  int last_pitch_ = 0;
  std::uint64_t last_frame_digest_ = 0, changed_only_frames_ = 0;
  std::vector<Pending> pending_;
  // A frame that copied the whole saved picture in: which picture, and the boxes of its draws
  // not in the picture. The next frame over the same picture, while the surface still shows
  // that frame, copies the picture in only there: elsewhere the surface shows it already.
  bool shows_last_ = false;
  std::uint64_t saved_serial_ = 0, restored_serial_ = 0, last_restored_serial_ = 0;
  std::vector<Box> unsaved_boxes_, last_unsaved_boxes_;
  LayerMode layer_mode_ = LayerMode::drawing;
  std::uint64_t frame_digest_ = 0, layer_restores_ = 0;
  int w_ = 0, h_ = 0;
  std::vector<LayerDraw> draws_;                      // this frame's draws
  std::vector<LayerDraw> plan_;                       // the draws to save in this frame
  std::unordered_map<std::uint64_t, int> draw_ages_;  // frames in a row each draw has come the same
  std::size_t next_ = 0;                              // the next of the saved (or planned) draws
  std::vector<Held> held_;                            // while matching: every draw so far
  std::vector<std::function<void()>> deferred_;       // while saving: the draws left out of the picture
  SavedLayers saved_;
  // A large opaque inside drawn the same way for some frames (a panel's card) hides what is
  // drawn before it: the draws before it leave its rectangle alone. Which draw, and where.
  struct Occluder {
    std::uint64_t digest = 0;
    SDL_Rect rect{};
  };
  std::optional<Occluder> occluder_, occluder_seen_;
  bool excluding_ = false;                       // this frame's draws so far leave the occluder's rectangle alone
  bool restored_around_ = false;                 // the saved picture was copied in around it only
  bool clear_occluded_ = false;                  // the frame's clear was made around it only
  std::vector<SDL_Rect> around_;                 // the screen around it, as up to four rectangles
  std::vector<std::function<void()>> occluded_;  // the draws kept out of it, in order
  std::uint64_t running_ = 0;                    // the digest of the draw being drawn
  std::uint64_t occluded_frames_ = 0;
};

namespace frame_reuse_detail {
template <class Box, class List>
bool meets_any(const Box& box, const List& draws, std::size_t from) {
  for (std::size_t i = from; i < draws.size(); ++i)
    if (box.meets(draws[i].box)) return true;
  return false;
}

}  // namespace frame_reuse_detail

// A frame's draws that were drawn the same way in the last frame, and that nothing drawn
// differently before them overlaps, make the same pixels as before: they are drawn once into
// a saved picture (leaving the others out, which changes nothing where they do not overlap),
// and in later frames the picture is copied in and only the others are drawn over it. A draw
// that would have to lie under a later saved one, or a saved draw that does not come again,
// gives the frame back to plain drawing, in order.

template <class Draw>
void FrameReuse::call(std::uint64_t digest, Box box, double pixels, Draw&& draw) {
  if (!active()) {
    draw();
    return;
  }
  digest = Digest{}.add(digest).add(frame_digest_).done();
  if (collecting_) {
    pending_.push_back(Pending{digest, box, pixels, std::function<void()>(std::forward<Draw>(draw))});
    return;
  }
  call_layered(digest, box, pixels, std::forward<Draw>(draw));
}

template <class Draw>
void FrameReuse::call_layered(std::uint64_t digest, Box box, double pixels, Draw&& draw) {
  draws_.push_back(LayerDraw{digest, box, pixels});
  switch (layer_mode_) {
    case LayerMode::matching:
      if (next_ < saved_.draws.size() && saved_.draws[next_].digest == digest) {
        held_.push_back(Held{std::forward<Draw>(draw), true, digest, box});
        if (++next_ == saved_.draws.size()) finish_matching();
        return;
      }
      if (!frame_reuse_detail::meets_any(box, saved_.draws, next_)) {
        unsaved_boxes_.push_back(box);
        held_.push_back(Held{std::forward<Draw>(draw), false, digest, box});
        return;
      }
      give_up_matching();
      break;
    case LayerMode::saving:
      if (next_ < plan_.size() && plan_[next_].digest == digest) {
        run(digest, box, draw);
        if (++next_ == plan_.size()) {
          take_saved_layers();
          replay_deferred();
        }
        return;
      }
      if (!frame_reuse_detail::meets_any(box, plan_, next_)) {
        deferred_.emplace_back(std::forward<Draw>(draw));
        return;
      }
      plan_.clear();
      replay_deferred();  // none of them overlaps what was drawn after it
      break;
    case LayerMode::drawing: break;
  }
  unsaved_boxes_.push_back(box);
  run(digest, box, std::forward<Draw>(draw));
}

template <class Draw>
void FrameReuse::run(std::uint64_t digest, const Box& box, Draw&& draw) {
  running_ = digest;
  if (!excluding_) {
    draw();
    return;
  }
  if (digest == occluder_->digest) {
    excluding_ = false;  // it covers the rectangle now; what follows lies over it
    ++occluded_frames_;
    draw();
    return;
  }
  const SDL_Rect& o = occluder_->rect;
  if (!box.meets(Box{o.x, o.y, o.x + o.w, o.y + o.h})) {
    draw();
    return;
  }
  if (host_.take_pending_clear()) {
    // The clear comes first, around the rectangle; inside it only if the occluder fails to come.
    clear_occluded_ = true;
    host_.fill_clear(around_.data(), static_cast<int>(around_.size()));
  }
  bool clipped = false;
  for (const SDL_Rect& r : around_)
    if (box.meets(Box{r.x, r.y, r.x + r.w, r.y + r.h})) {
      host_.set_clip(&r);
      clipped = true;
      draw();
    }
  if (clipped) host_.set_clip(nullptr);
  occluded_.emplace_back(std::forward<Draw>(draw));
}

}  // namespace wt
