#include "platform/sdl/frame_reuse.h"

#include <algorithm>
#include <cstring>

namespace wt {
namespace {

// Frames an opaque inside comes the same before it hides what lies under it: the frame before
// too (a card that grows or slides in is not where it was).
constexpr int occluder_frames = 2;
constexpr int steady_draw_frames = 20;  // frames a draw comes the same before it is saved (see plan_saved_layers)

long area_of(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect rect_of(const FrameReuse::Box& b, int w, int h) {
  const int x0 = std::clamp(b.x0, 0, w), y0 = std::clamp(b.y0, 0, h);
  return SDL_Rect{x0, y0, std::clamp(b.x1, 0, w) - x0, std::clamp(b.y1, 0, h) - y0};
}

long overlap(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  return SDL_IntersectRect(&a, &b, &r) ? area_of(r) : 0;
}

// Pixels a merge of two rectangles may add beyond what they cover, without counting.
constexpr long merge_slack = 64 * 64;
// Rectangles of change beyond which a frame is not drawn where it changed.
constexpr std::size_t changed_rects_max = 64;

}  // namespace

FrameReuse::FrameReuse(Host& host) : host_(host) {}

void FrameReuse::begin_frame(int w, int h, std::uint64_t frame_digest) {
  w_ = w;
  h_ = h;
  frame_digest_ = frame_digest;
  draws_.clear();
  held_.clear();
  deferred_.clear();
  next_ = 0;
  layer_mode_ = LayerMode::drawing;
  pending_.clear();
  collecting_ = false;
  SDL_Surface* surface = host_.reuse_surface();
  if (!surface) {
    saved_.draws.clear();
    plan_.clear();
    last_valid_ = false;
    return;
  }
  // The surface still shows the last frame, drawn with everything this one depends on the
  // same: this frame is held until it ends, to be drawn only where it differs.
  shows_last_ = last_valid_ && last_frame_digest_ == frame_digest_ && last_pixels_ == surface->pixels &&
                last_pitch_ == surface->pitch;
  collecting_ = changes_only_ && shows_last_;
  last_valid_ = false;  // until this frame has been drawn whole
  unsaved_boxes_.clear();
  restored_serial_ = 0;
  if (saved_.w != w || saved_.h != h || saved_.frame_digest != frame_digest_) saved_.draws.clear();
  if (!plan_.empty()) layer_mode_ = LayerMode::saving;
  else if (!saved_.draws.empty()) layer_mode_ = LayerMode::matching;
  restored_around_ = clear_occluded_ = false;
  occluded_.clear();
  // A frame that saves the picture draws all of it; an occluder in the saved picture is not
  // drawn again, so it cannot be waited for.
  excluding_ = occluder_ && plan_.empty() && occluder_->rect.x + occluder_->rect.w <= w &&
               occluder_->rect.y + occluder_->rect.h <= h &&
               std::none_of(saved_.draws.begin(), saved_.draws.end(),
                            [&](const LayerDraw& d) { return d.digest == occluder_->digest; });
  if (excluding_) {
    const SDL_Rect& o = occluder_->rect;
    around_.clear();
    for (const SDL_Rect& r : {SDL_Rect{0, 0, w, o.y}, SDL_Rect{0, o.y + o.h, w, h - o.y - o.h},
                              SDL_Rect{0, o.y, o.x, o.h}, SDL_Rect{o.x + o.w, o.y, w - o.x - o.w, o.h}})
      if (r.w > 0 && r.h > 0) around_.push_back(r);
  }
}

void FrameReuse::finish_frame() {
  if (collecting_) draw_pending();
  // Fewer draws came than the saved picture holds (it does not show this frame), or than
  // were to be saved.
  draw_held();
  if (excluding_) fill_occluded();
}

void FrameReuse::end_frame() {
  occluder_.reset();
  if (active()) {
    plan_saved_layers();
    // The largest opaque inside of the frame, drawn the same way in the frame before, is
    // expected again in the next while the popup it belongs to stays open.
    if (occluder_seen_ && popup_open_) {
      auto it = draw_ages_.find(occluder_seen_->digest);
      if (it != draw_ages_.end() && it->second >= occluder_frames) occluder_ = occluder_seen_;
    }
    // Drawn whole or where it changed, the surface shows this frame now (unless it was never
    // finished: then its held draws are lost with it, and the next frame is drawn whole).
    const bool finished = !collecting_;
    collecting_ = false;
    pending_.clear();
    last_restored_serial_ = finished ? restored_serial_ : 0;
    last_unsaved_boxes_.swap(unsaved_boxes_);
    if (SDL_Surface* surface = host_.reuse_surface(); surface && finished) {
      last_draws_.swap(draws_);
      last_valid_ = true;
      last_frame_digest_ = frame_digest_;
      last_pixels_ = surface->pixels;
      last_pitch_ = surface->pitch;
    }
  }
  occluder_seen_.reset();
  popup_open_ = false;  // declared again by the next frame
}

void FrameReuse::forget_screen() {
  if (collecting_) pending_to_layers();
  draw_held();
  if (excluding_) fill_occluded();
  occluder_.reset();
  saved_ = SavedLayers{};
  plan_.clear();
}

void FrameReuse::fill_occluded() {
  excluding_ = false;
  const SDL_Rect o = occluder_->rect;
  // The saved picture's part of it, then the rest of what was kept out.
  SDL_Surface* surface = host_.reuse_surface();
  if (restored_around_ && surface && host_.flush() && (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0)) {
    copy_saved(surface, o);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  if (clear_occluded_ && !restored_around_) host_.fill_clear(&o, 1);
  std::vector<std::function<void()>> occluded;
  occluded.swap(occluded_);
  host_.set_clip(&o);
  for (auto& d : occluded) d();
  host_.set_clip(nullptr);
}

void FrameReuse::note_occluder(const SDL_Rect& rect) {
  if (!host_.reuse_surface()) return;
  // A pixel in from each side: the draw may place the image a pixel off its float position.
  const SDL_Rect in{rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2}, screen{0, 0, w_, h_};
  SDL_Rect r;
  if (!SDL_IntersectRect(&in, &screen, &r)) return;
  if (static_cast<double>(r.w) * r.h < occluder_share_min * w_ * h_) return;
  if (!occluder_seen_ ||
      static_cast<long>(r.w) * r.h > static_cast<long>(occluder_seen_->rect.w) * occluder_seen_->rect.h)
    occluder_seen_ = Occluder{running_, r};
}

void FrameReuse::give_up_matching() {
  layer_mode_ = LayerMode::drawing;
  saved_.draws.clear();
  std::vector<Held> held;
  held.swap(held_);
  for (Held& h : held) run(h.digest, h.box, h.draw);  // nothing is drawn yet: all of it, in order
}

void FrameReuse::finish_matching() {
  layer_mode_ = LayerMode::drawing;
  SDL_Surface* surface = host_.reuse_surface();
  if (!surface || !host_.flush() || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
    give_up_matching();
    return;
  }
  // Around the rectangle an opaque draw will cover, when one is expected.
  restored_around_ = excluding_;
  if (excluding_) {
    for (const SDL_Rect& r : around_) copy_saved(surface, r);
  } else if (shows_last_ && last_restored_serial_ == saved_serial_) {
    // The last frame was this picture with its own draws over it: the picture again where those were.
    for (const SDL_Rect& r : merged_rects(last_unsaved_boxes_)) copy_saved(surface, r);
    restored_serial_ = saved_serial_;
  } else {
    copy_saved(surface, SDL_Rect{0, 0, saved_.w, saved_.h});
    restored_serial_ = saved_serial_;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  host_.take_pending_clear();  // the picture holds the clear too
  ++layer_restores_;
  std::vector<Held> held;
  held.swap(held_);
  for (Held& h : held)
    if (!h.saved) run(h.digest, h.box, h.draw);
}

void FrameReuse::copy_saved(SDL_Surface* surface, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch + r.x * 4,
                saved_.px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(saved_.w) +
                    static_cast<std::size_t>(r.x),
                static_cast<std::size_t>(r.w) * 4);
}

void FrameReuse::replay_deferred() {
  layer_mode_ = LayerMode::drawing;
  std::vector<std::function<void()>> deferred;
  deferred.swap(deferred_);
  for (auto& d : deferred) {
    running_ = 0;  // (their digests are not kept)
    d();
  }
}

void FrameReuse::take_saved_layers() {
  SDL_Surface* surface = host_.reuse_surface();
  std::vector<LayerDraw> plan;
  plan.swap(plan_);
  if (!surface || !host_.flush()) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  saved_.w = surface->w;
  saved_.h = surface->h;
  saved_.frame_digest = frame_digest_;
  saved_.px.resize(static_cast<std::size_t>(saved_.w) * static_cast<std::size_t>(saved_.h));
  const auto row = static_cast<std::size_t>(saved_.w) * 4;
  for (int y = 0; y < saved_.h; ++y)
    std::memcpy(saved_.px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(saved_.w),
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                row);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  saved_.draws = std::move(plan);
  ++saved_serial_;
}

// Which of this frame's draws to save in the next: those drawn the same way in the last frame
// too, unless a draw that changed lies under them. Worth it when they cover more than the copy
// that brings them back costs (a screen and a half), or half a screen more than the picture
// already saved.
void FrameReuse::plan_saved_layers() {
  plan_.clear();
  if (!host_.reuse_surface()) return;
  // How many frames in a row each draw has come the same: one that changed within the last
  // few frames (a glow stepping round, a tile breathing) is likely to change again soon, and
  // each change would cost a frame drawn in full and another that saves the picture anew.
  std::unordered_map<std::uint64_t, int> ages;
  std::vector<LayerDraw> keep, changed;
  double pixels = 0;
  for (const LayerDraw& d : draws_) {
    auto it = draw_ages_.find(d.digest);
    const int age = ages[d.digest] = it == draw_ages_.end() ? 1 : it->second + 1;
    if (age > steady_draw_frames && !frame_reuse_detail::meets_any(d.box, changed, 0)) {
      keep.push_back(d);
      pixels += d.pixels;
    } else {
      changed.push_back(d);
    }
  }
  draw_ages_.swap(ages);
  double saved = 0;
  for (const LayerDraw& d : saved_.draws) saved += d.pixels;
  const double screen = static_cast<double>(w_) * h_;
  const bool same = keep.size() == saved_.draws.size() &&
                    std::equal(keep.begin(), keep.end(), saved_.draws.begin(),
                               [](const LayerDraw& a, const LayerDraw& b) { return a.digest == b.digest; });
  if (!same && pixels >= (saved_.draws.empty() ? 1.5 * screen : saved + screen / 2)) plan_ = std::move(keep);
}

void FrameReuse::draw_held() {
  if (layer_mode_ == LayerMode::matching) give_up_matching();
  if (layer_mode_ == LayerMode::saving) {
    plan_.clear();
    replay_deferred();
  }
}

// A draw that comes as it came in the last frame, after the same draws before it, leaves the
// same pixels where no other draw differs: such a frame is drawn only inside the rectangles
// of the draws that differ (each cleared, then every draw that meets it drawn into it, in
// order), and the surface keeps the last frame everywhere else. It is worth it when that
// draws fewer pixels than the layered frame would; a spinning wheel's screen is not.
void FrameReuse::draw_pending() {
  collecting_ = false;
  const std::vector<SDL_Rect> rects = changed_rects();
  double within = 0, all = 0;
  for (const SDL_Rect& r : rects) within += static_cast<double>(area_of(r));  // their clear
  for (const Pending& p : pending_) {
    const SDL_Rect b = rect_of(p.box, w_, h_);
    all += static_cast<double>(area_of(b));
    for (const SDL_Rect& r : rects) within += static_cast<double>(overlap(b, r));
  }
  // The layered frame copies the saved picture in (a screen's pixels) and draws the rest.
  double layered = all;
  if (!saved_.draws.empty()) {
    double saved = 0;
    for (const LayerDraw& d : saved_.draws) saved += static_cast<double>(area_of(rect_of(d.box, w_, h_)));
    layered = std::min(all, static_cast<double>(w_) * h_ + std::max(0.0, all - saved));
  }
  if (within >= layered) {
    pending_to_layers();
    return;
  }
  plan_.clear();
  layer_mode_ = LayerMode::drawing;
  excluding_ = false;
  host_.take_pending_clear();  // made inside the rectangles only
  for (const Pending& p : pending_) draws_.push_back(LayerDraw{p.digest, p.box, p.pixels});
  for (const SDL_Rect& r : rects) {
    host_.set_clip(&r);
    host_.fill_clear(&r, 1);
    const Box in{r.x, r.y, r.x + r.w, r.y + r.h};
    for (Pending& p : pending_)
      if (p.box.meets(in)) {
        running_ = p.digest;
        p.draw();
      }
  }
  host_.set_clip(nullptr);
  pending_.clear();
  ++changed_only_frames_;
}

void FrameReuse::pending_to_layers() {
  collecting_ = false;
  std::vector<Pending> pending;
  pending.swap(pending_);
  for (Pending& p : pending) call_layered(p.digest, p.box, p.pixels, std::move(p.draw));
}

std::vector<SDL_Rect> FrameReuse::changed_rects() const {
  // Each draw is matched with the first of the same digest in the last frame that comes after
  // the last one matched: matches keep their order. The unmatched of both frames differ.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> at;
  for (std::size_t i = 0; i < last_draws_.size(); ++i) at[last_draws_[i].digest].push_back(i);
  std::unordered_map<std::uint64_t, std::size_t> next;
  std::vector<bool> matched(last_draws_.size(), false);
  std::vector<Box> boxes;
  std::size_t after = 0;  // the next match lies at this index of the last frame or later
  for (const Pending& p : pending_) {
    bool found = false;
    if (auto it = at.find(p.digest); it != at.end()) {
      const std::vector<std::size_t>& v = it->second;
      std::size_t& k = next[p.digest];
      while (k < v.size() && v[k] < after) ++k;
      if (k < v.size()) {
        matched[v[k]] = true;
        after = v[k] + 1;
        ++k;
        found = true;
      }
    }
    if (!found) boxes.push_back(p.box);
  }
  for (std::size_t i = 0; i < last_draws_.size(); ++i)
    if (!matched[i]) boxes.push_back(last_draws_[i].box);
  return merged_rects(boxes);
}

std::vector<SDL_Rect> FrameReuse::merged_rects(const std::vector<Box>& boxes) const {
  std::vector<SDL_Rect> rects;
  for (const Box& b : boxes)
    if (const SDL_Rect r = rect_of(b, w_, h_); r.w > 0 && r.h > 0) rects.push_back(r);
  // Changes all over the screen (a celebration's confetti): drawn through the layers.
  if (rects.size() > changed_rects_max) return {SDL_Rect{0, 0, w_, h_}};
  // Neighbours merged while their common box adds little they do not already cover.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        SDL_Rect u;
        SDL_UnionRect(&rects[i], &rects[j], &u);
        const long covered = area_of(rects[i]) + area_of(rects[j]) - overlap(rects[i], rects[j]);
        if (area_of(u) - covered > merge_slack) continue;
        rects[i] = u;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        --j;
      }
  }
  return rects;
}

}  // namespace wt
