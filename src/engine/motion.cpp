/*
 * Turns control points into sampled lines measured by distance, moves followers along them, and
 * poses characters from keyed part tracks. A follower adds its speed to a travelled distance and
 * asks its path for the point there. A skeleton player adds its speed to a clock, and pose()
 * samples the tracks at that time, so step() changes the state while pose() and draw() only read
 * it. Followers and players share their path or skeleton through pointers to const and keep their
 * progress to themselves.
 */
#include "engine/motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/easing.h"
#include "engine/portable_geometry.h"

namespace wt {
namespace {

constexpr int samples_per_segment = 24;

// At t = 0 the formula gives p1 and at t = 1 it gives p2; p0 and p3 only shape the bend, so
// neighbouring segments meet at their common control point.
PathPoint catmull_rom(const PathPoint& p0, const PathPoint& p1, const PathPoint& p2, const PathPoint& p3, double t) {
  const double t2 = t * t, t3 = t2 * t;
  auto f = [&](double a, double b, double c, double d) {
    return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

double deg(double rad) { return rad * 180.0 / std::numbers::pi; }
double rad(double deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

MotionPath::MotionPath(std::vector<PathPoint> points, bool smooth, bool closed)
    : points_(std::move(points)), closed_(closed && points_.size() > 2) {
  const std::size_t n = points_.size();
  if (n == 0) return;
  if (n == 1 || !smooth) {
    samples_ = points_;
    if (closed_) samples_.push_back(points_.front());
  } else {
    // Supplies the neighbours a segment needs beyond the ends. With four points, index -1 is point
    // 3 on a closed path and point 0 on an open one.
    auto pt = [&](long long i) -> const PathPoint& {
      const auto sn = static_cast<long long>(n);
      if (closed_) return points_[static_cast<std::size_t>(((i % sn) + sn) % sn)];
      return points_[static_cast<std::size_t>(std::clamp<long long>(i, 0, sn - 1))];
    };
    const std::size_t segments = closed_ ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
      const auto i = static_cast<long long>(s);
      // Stops short of t = 1, which is the next segment's first sample. The last end point is
      // added after the loop, so three open points give 2 * 24 + 1 = 49 samples.
      for (int k = 0; k < samples_per_segment; ++k)
        samples_.push_back(
            catmull_rom(pt(i - 1), pt(i), pt(i + 1), pt(i + 2), static_cast<double>(k) / samples_per_segment));
    }
    samples_.push_back(closed_ ? points_.front() : points_.back());
  }
  // Entry i is the distance from the start to sample i. It never decreases, which the binary
  // search in at() relies on, and its last entry is the path's length.
  cumulative_.assign(samples_.size(), 0.0);
  for (std::size_t i = 1; i < samples_.size(); ++i)
    cumulative_[i] =
        cumulative_[i - 1] + portable_hypot(samples_[i].x - samples_[i - 1].x, samples_[i].y - samples_[i - 1].y);
}

PathPoint MotionPath::at(double d) const {
  if (samples_.empty()) return {};
  const double len = length();
  if (closed_ && len > 0) {
    // fmod keeps the sign of d, so a negative distance needs one more length: -10 on a path of 100
    // becomes 90.
    d = std::fmod(d, len);
    if (d < 0) d += len;
  }
  if (d <= 0) return samples_.front();
  if (d >= len) return samples_.back();
  // Here 0 < d < len, so the first entry above d is neither the first nor past the last, and both
  // i - 1 and i are valid samples.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  const std::size_t i = static_cast<std::size_t>(it - cumulative_.begin());
  const double seg = cumulative_[i] - cumulative_[i - 1];
  const double u = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0;
  return {samples_[i - 1].x + (samples_[i].x - samples_[i - 1].x) * u,
          samples_[i - 1].y + (samples_[i].y - samples_[i - 1].y) * u};
}

double MotionPath::direction_at(double d) const {
  const double len = length();
  if (len <= 0) return 0;
  // The direction is that of a chord reaching 2 units to each side, or a quarter of the length on
  // a path shorter than 8. At the ends of an open path the clamp leaves a one-sided chord.
  const double step = std::min(2.0, len / 4);
  const double a = closed_ ? d - step : std::clamp(d - step, 0.0, len);
  const double b = closed_ ? d + step : std::clamp(d + step, 0.0, len);
  const PathPoint p = at(a), q = at(b);
  // Screen y grows downward; angles count counterclockwise with 90 pointing up.
  return deg(std::atan2(-(q.y - p.y), q.x - p.x));
}

PathFollower::PathFollower(std::shared_ptr<const MotionPath> path, double spd, double start_x, double start_y,
                           Placement placement)
    : speed(spd), path_(std::move(path)) {
  if (path_ && !path_->empty() && placement == Placement::relative) {
    const PathPoint first = path_->at(0);
    // With a first point of (10, 20) and a start of (100, 50) the offset is (90, 30), added to
    // every later position. Absolute placement keeps it at zero.
    ox_ = start_x - first.x;
    oy_ = start_y - first.y;
  }
  if (!path_ || path_->empty()) pos_ = {start_x, start_y};
  else place();
}

void PathFollower::place() {
  const PathPoint p = path_->at(travelled_);
  pos_ = {p.x + ox_, p.y + oy_};
}

bool PathFollower::step() {
  if (ended_) return false;
  // Without a usable path the follower stays at its start and ends on its first step, so code
  // waiting for on_end still goes on.
  if (!path_ || path_->empty()) {
    ended_ = true;
    if (on_end) on_end();
    return true;
  }
  travelled_ += speed;
  const double len = path_->length();
  if (travelled_ >= len) {
    if (loop && path_->closed() && len > 0) {
      // Keeps the overshoot so the pace stays even: 105 on a path of 100 goes on from 5. An open
      // path ends here even with `loop` set.
      travelled_ = std::fmod(travelled_, len);
    } else {
      travelled_ = len;
      // The final position and ended_ are set before on_end runs, so the handler sees the follower
      // at rest at the end.
      place();
      ended_ = true;
      if (on_end) on_end();
      return true;
    }
  }
  place();
  return false;
}

double PathFollower::direction() const { return path_ ? path_->direction_at(travelled_) : 0; }

double PathFollower::progress() const {
  if (!path_ || path_->length() <= 0) return ended_ ? 1 : 0;
  return std::clamp(travelled_ / path_->length(), 0.0, 1.0);
}

void PathLibrary::add(std::string name, MotionPath path) {
  // Replacing a name leaves followers of the old path undisturbed, since they share ownership of
  // it.
  paths_.insert_or_assign(std::move(name), std::make_shared<const MotionPath>(std::move(path)));
}

std::shared_ptr<const MotionPath> PathLibrary::find(std::string_view name) const {
  const auto it = paths_.find(name);
  return it == paths_.end() ? nullptr : it->second;
}

// ---- Skeleton ----

int Skeleton::part_index(std::string_view name) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

const Animation* Skeleton::animation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

int Skeleton::add_part(SkeletonPart p, std::string_view parent) {
  // The parent is looked up before the part is appended, so its index is always lower than the
  // part's own, the order pose() needs.
  p.parent = parent.empty() ? -1 : part_index(parent);
  parts.push_back(std::move(p));
  return static_cast<int>(parts.size()) - 1;
}

void Skeleton::add_keys(std::string_view name, double length, std::string_view part, std::vector<AnimKey> keys,
                        bool loop) {
  const int index = part_index(part);
  // Returns before any animation is created, so keys for an unknown part change nothing.
  if (index < 0) return;
  Animation* a = nullptr;
  for (auto& an : animations)
    if (an.name == name) a = &an;
  if (!a) {
    // Growing this vector can move its elements, and players hold plain pointers into it, so add
    // all animations before a player starts one.
    animations.push_back(Animation{std::string(name), length, loop, {}});
    a = &animations.back();
  }
  // Length and loop belong to the whole animation, so the latest call decides them for the earlier
  // tracks too.
  a->length = length;
  a->loop = loop;
  std::sort(keys.begin(), keys.end(), [](const AnimKey& l, const AnimKey& r) { return l.time < r.time; });
  a->tracks.push_back(AnimTrack{index, std::move(keys)});
}

namespace {

// The track's value at time t; a looping track runs from its last key back to its first.
AnimKey sample(const AnimTrack& tr, double t, double length, bool loop) {
  const auto& k = tr.keys;
  if (k.empty()) return {};
  if (k.size() == 1) return k.front();
  auto mix = [](const AnimKey& a, const AnimKey& b, double u) {
    // The key being left sets the easing, including the last key on its way back to the first.
    const double e = ease(a.curve, u);
    AnimKey r;
    r.time = a.time;
    r.angle = a.angle + (b.angle - a.angle) * e;
    r.dx = a.dx + (b.dx - a.dx) * e;
    r.dy = a.dy + (b.dy - a.dy) * e;
    return r;
  };
  if (t < k.front().time) {
    if (!loop) return k.front();
    // The gap across the loop's seam. With keys at 10 and 50 and a length of 60 it is 20, so time
    // 55 lies 0.25 into it and time 5 lies 0.75.
    const double span = k.front().time + length - k.back().time;
    return mix(k.back(), k.front(), span > 0 ? (t + length - k.back().time) / span : 1);
  }
  for (std::size_t i = 0; i + 1 < k.size(); ++i)
    if (t < k[i + 1].time) {
      const double span = k[i + 1].time - k[i].time;
      return mix(k[i], k[i + 1], span > 0 ? (t - k[i].time) / span : 1);
    }
  if (!loop) return k.back();
  const double span = k.front().time + length - k.back().time;
  return mix(k.back(), k.front(), span > 0 ? (t - k.back().time) / span : 1);
}

}  // namespace

bool SkeletonPlayer::set_animation(std::string_view name) {
  const Animation* a = skeleton_ ? skeleton_->animation(name) : nullptr;
  // An unknown name leaves the current animation playing as it was.
  if (!a) return false;
  anim_ = a;
  current_ = a->name;
  time_ = 0;
  finished_ = false;
  return true;
}

int SkeletonPlayer::step() {
  if (!anim_ || finished_) return 0;
  // A length of zero or less counts as one frame, since the loop below would never end by
  // subtracting it.
  const double len = anim_->length > 0 ? anim_->length : 1;
  time_ += speed;
  int done = 0;
  if (anim_->loop) {
    // One step can complete several loops: time 8 plus speed 25 at length 10 gives 3 loops and
    // leaves time 3.
    while (time_ >= len) {
      time_ -= len;
      ++done;
    }
  } else if (time_ >= len) {
    time_ = len;
    finished_ = true;
    done = 1;
  }
  // Time and count are settled before the handlers run, so an animation started in on_loop keeps
  // its fresh time of 0.
  loops_ += done;
  // The handler may switch animations; report with the name that completed.
  const std::string name = current_;
  for (int i = 0; i < done && on_loop; ++i) on_loop(name);
  return done;
}

std::vector<PartPose> SkeletonPlayer::pose(double x, double y, double xscale, double yscale, double angle) const {
  std::vector<PartPose> out;
  if (!skeleton_) return out;
  const auto& parts = skeleton_->parts;
  std::vector<double> offset_angle(parts.size(), 0), dx(parts.size(), 0), dy(parts.size(), 0);
  if (anim_) {
    for (const AnimTrack& tr : anim_->tracks) {
      if (tr.part < 0 || static_cast<std::size_t>(tr.part) >= parts.size()) continue;
      const AnimKey k = sample(tr, time_, anim_->length, anim_->loop);
      // Assigned, not added: when two tracks move the same part, the later one wins.
      offset_angle[static_cast<std::size_t>(tr.part)] = k.angle;
      dx[static_cast<std::size_t>(tr.part)] = k.dx;
      dy[static_cast<std::size_t>(tr.part)] = k.dy;
    }
  }
  // First the unmirrored model (rotation only), then the character's scale, mirror and turn.
  std::vector<PartPose> model(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const SkeletonPart& p = parts[i];
    const double lx = p.x + dx[i], ly = p.y + dy[i];
    const double a = p.angle + offset_angle[i];
    // Parts are solved in one pass, so a parent that does not come earlier has no pose yet, and
    // the part is treated as a root.
    if (p.parent < 0 || static_cast<std::size_t>(p.parent) >= i) {
      model[i] = {lx, ly, a, p.xscale, p.yscale};
    } else {
      const PartPose& q = model[static_cast<std::size_t>(p.parent)];
      const double r = rad(q.angle), c = std::cos(r), s = std::sin(r);
      // Screen y grows downward, hence the signs: an offset of (10, 0) under a parent turned by 90
      // lands 10 above it. The parent's angle is passed on, its scale is not.
      model[i] = {q.x + lx * c + ly * s, q.y - lx * s + ly * c, q.angle + a, p.xscale, p.yscale};
    }
  }
  const double r = rad(angle), c = std::cos(r), s = std::sin(r);
  // Flipping one axis reverses the sense of rotation, so a part at 30 degrees is drawn at -30;
  // flipping both leaves it as it was.
  const bool mirrored = (xscale < 0) != (yscale < 0);
  out.reserve(parts.size());
  for (const PartPose& m : model) {
    const double sx = m.x * xscale, sy = m.y * yscale;
    out.push_back({x + sx * c + sy * s, y - sx * s + sy * c, angle + (mirrored ? -m.angle : m.angle), m.xscale * xscale,
                   m.yscale * yscale});
  }
  return out;
}

void SkeletonPlayer::draw(Canvas& c, double x, double y, double xscale, double yscale, double angle, double alpha,
                          Color tint) const {
  if (!skeleton_) return;
  const auto poses = pose(x, y, xscale, yscale, angle);
  // Sorts indices instead of poses, so that parts[i] and poses[i] still belong together.
  std::vector<std::size_t> order(poses.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto& parts = skeleton_->parts;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return parts[a].z < parts[b].z; });
  for (std::size_t i : order) {
    // A part without a sprite draws nothing but can still carry its children as a joint.
    if (parts[i].sprite.empty()) continue;
    const PartPose& p = poses[i];
    c.sprite(parts[i].sprite, parts[i].frame, p.x, p.y, p.xscale, p.yscale, p.angle, alpha, tint);
  }
}

}  // namespace wt
