#pragma once
// Predefined motion paths and part-based character animation. Both are plain objects that a
// game object owns, advances once per frame in its step handler and draws through the Canvas,
// so they behave the same on the headless platform.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"

namespace wt {

struct PathPoint {
  double x = 0, y = 0;
  friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// A path through control points (logical units). A smooth path passes through every point on a
// Catmull-Rom curve; otherwise it is the straight polyline. Positions are looked up by the
// distance travelled along it.
class MotionPath {
 public:
  MotionPath() = default;
  explicit MotionPath(std::vector<PathPoint> points, bool smooth = true, bool closed = false);
  double length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  PathPoint at(double distance) const;         // clamped to the ends (wrapped on a closed path)
  double direction_at(double distance) const;  // degrees, counterclockwise, 0 = right
  const std::vector<PathPoint>& points() const { return points_; }
  bool closed() const { return closed_; }
  bool empty() const { return samples_.empty(); }

 private:
  std::vector<PathPoint> points_, samples_;
  std::vector<double> cumulative_;
  bool closed_ = false;
};

// Moves along a path at a speed in units per frame, placed relative to a starting point (the
// path's first point lands on the start) or in room coordinates. step() reports the end once.
class PathFollower {
 public:
  enum class Placement { relative, absolute };
  PathFollower() = default;
  PathFollower(std::shared_ptr<const MotionPath> path, double speed, double start_x, double start_y,
               Placement placement = Placement::relative);

  // Advances one frame; true exactly on the frame that reaches the end (then on_end runs too).
  // A closed path never ends when `loop` is set; it wraps around.
  bool step();
  double x() const { return pos_.x; }
  double y() const { return pos_.y; }
  double direction() const;  // travel direction in degrees
  double distance() const { return travelled_; }
  double progress() const;  // 0..1
  bool ended() const { return ended_; }
  bool valid() const { return path_ != nullptr; }

  double speed = 0;
  bool loop = false;
  std::function<void()> on_end;

 private:
  void place();
  std::shared_ptr<const MotionPath> path_;
  double ox_ = 0, oy_ = 0, travelled_ = 0;
  PathPoint pos_;
  bool ended_ = false;
};

// Named paths a subsystem defines once and its objects follow by name.
class PathLibrary {
 public:
  void add(std::string name, MotionPath path);
  std::shared_ptr<const MotionPath> find(std::string_view name) const;  // nullptr if unknown
  std::size_t size() const { return paths_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const MotionPath>, std::less<>> paths_;
};

// ---- Part-based animation ----

// One part of a character: a sprite frame hung on its parent at a pivot. `x`, `y` place the
// part's pivot in its parent's frame (for a root part: relative to the character's position);
// the sprite's own origin is drawn at the pivot, so the sprite turns about its origin.
struct SkeletonPart {
  std::string name;
  int parent = -1;  // index of an earlier part, or -1
  std::string sprite;
  int frame = 0;
  double x = 0, y = 0;
  double angle = 0;  // rest angle, degrees counterclockwise, relative to the parent
  double xscale = 1, yscale = 1;
  int z = 0;  // drawing order: lower first; ties in part order
};

// An animation key: at `time` (frames from the start) the part's angle and offset from rest;
// `curve` is the easing curve used towards the next key.
struct AnimKey {
  double time = 0;
  double angle = 0;
  double dx = 0, dy = 0;
  int curve = 3;  // sine in-out
};

struct AnimTrack {
  int part = 0;
  std::vector<AnimKey> keys;  // sorted by time
};

struct Animation {
  std::string name;
  double length = 60;  // frames per loop
  bool loop = true;
  std::vector<AnimTrack> tracks;
};

struct Skeleton {
  std::vector<SkeletonPart> parts;
  std::vector<Animation> animations;
  int part_index(std::string_view name) const;  // -1 if unknown
  const Animation* animation(std::string_view name) const;
  // Adds a part; returns its index. Parent by name; an unknown parent makes it a root part.
  int add_part(SkeletonPart p, std::string_view parent = {});
  // Adds a track for the named part to the animation (created when new).
  void add_keys(std::string_view animation, double length, std::string_view part, std::vector<AnimKey> keys,
                bool loop = true);
};

// Where a part ends up: its pivot in room coordinates and its total angle.
struct PartPose {
  double x = 0, y = 0, angle = 0, xscale = 1, yscale = 1;
};

// Plays a skeleton's animations. step() advances one frame and reports each completed loop
// (the loop-completed notification), also through on_loop.
class SkeletonPlayer {
 public:
  SkeletonPlayer() = default;
  explicit SkeletonPlayer(std::shared_ptr<const Skeleton> skeleton) : skeleton_(std::move(skeleton)) {}

  // Starts the named animation from its first frame; false if the skeleton has none of that name.
  bool set_animation(std::string_view name);
  const std::string& animation() const { return current_; }
  // Advances by `speed` frames; returns the number of loops completed during this step
  // (a non-looping animation completes once and then holds its last pose).
  int step();
  double time() const { return time_; }
  int loops() const { return loops_; }
  bool finished() const { return finished_; }

  // The pose of every part for a character at (x, y); a negative xscale mirrors it.
  std::vector<PartPose> pose(double x, double y, double xscale = 1, double yscale = 1, double angle = 0) const;
  void draw(Canvas& c, double x, double y, double xscale = 1, double yscale = 1, double angle = 0, double alpha = 1,
            Color tint = white) const;

  double speed = 1;
  std::function<void(const std::string& animation)> on_loop;

 private:
  std::shared_ptr<const Skeleton> skeleton_;
  const Animation* anim_ = nullptr;
  std::string current_;
  double time_ = 0;
  int loops_ = 0;
  bool finished_ = false;
};

}  // namespace wt
