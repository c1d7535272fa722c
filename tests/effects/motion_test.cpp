// Motion paths with their end notification, and part-based animation with its loop notification.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/recording_canvas.h"
#include "engine/motion.h"

namespace wt::test {
namespace {

TEST(MotionPath, LengthPositionsAndDirection) {
  const MotionPath straight({{0, 0}, {30, 0}, {30, 40}}, false);
  EXPECT_DOUBLE_EQ(straight.length(), 70);
  EXPECT_EQ(straight.at(15), (PathPoint{15, 0}));
  EXPECT_EQ(straight.at(50), (PathPoint{30, 20}));
  EXPECT_EQ(straight.at(-5), (PathPoint{0, 0}));
  EXPECT_EQ(straight.at(500), (PathPoint{30, 40}));
  EXPECT_NEAR(straight.direction_at(10), 0, 1e-9);
  EXPECT_NEAR(straight.direction_at(60), -90, 1e-9) << "moving down the screen is -90";

  // A smooth path passes through each of its points and is longer than the chords.
  const std::vector<PathPoint> pts{{0, 0}, {100, -60}, {200, 0}, {300, 80}};
  const MotionPath smooth(pts, true);
  EXPECT_GT(smooth.length(), 3 * 116.6);
  for (const PathPoint& p : pts) {
    double best = 1e9;
    for (double d = 0; d <= smooth.length(); d += 0.5) {
      const PathPoint q = smooth.at(d);
      best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
    }
    EXPECT_LT(best, 1.0) << p.x << "," << p.y;
  }
  const MotionPath loop({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false, true);
  EXPECT_DOUBLE_EQ(loop.length(), 400);
  EXPECT_EQ(loop.at(450), (PathPoint{50, 0}));
  EXPECT_TRUE(MotionPath().empty());
}

TEST(PathFollower, RelativePlacementAndOneEndNotification) {
  auto path = std::make_shared<const MotionPath>(std::vector<PathPoint>{{10, 10}, {10, 60}}, false);
  int ends = 0;
  PathFollower f(path, 5, 300, 400);
  f.on_end = [&] { ++ends; };
  EXPECT_EQ(f.x(), 300);
  EXPECT_EQ(f.y(), 400) << "the path's first point lands on the start";
  int frames = 0, reported = 0;
  for (int i = 0; i < 30; ++i) {
    ++frames;
    if (f.step()) {
      ++reported;
      EXPECT_EQ(frames, 10) << "50 units at 5 per frame";
    }
  }
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(f.y(), 450);
  EXPECT_DOUBLE_EQ(f.progress(), 1);

  PathFollower abs(path, 5, 300, 400, PathFollower::Placement::absolute);
  EXPECT_EQ(abs.x(), 10);
  // A speed that does not divide the length stops exactly on the end.
  PathFollower odd(path, 7, 0, 0);
  int n = 0;
  while (!odd.step()) ++n;
  EXPECT_EQ(n + 1, 8);
  EXPECT_EQ(odd.y(), 50);
  // A closed path with loop set goes round for ever.
  auto ring =
      std::make_shared<const MotionPath>(std::vector<PathPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, true);
  PathFollower round(ring, 3, 0, 0);
  round.loop = true;
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(round.step());
  // No path: ends at once, where it stands.
  PathFollower none(nullptr, 5, 7, 8);
  EXPECT_TRUE(none.step());
  EXPECT_EQ(none.x(), 7);
}

TEST(PathLibrary, NamedPaths) {
  PathLibrary lib;
  lib.add("coin_0", MotionPath({{0, 0}, {-40, -80}, {-90, -20}}));
  EXPECT_TRUE(lib.find("coin_0"));
  EXPECT_FALSE(lib.find("coin_9"));
  EXPECT_EQ(lib.size(), 1u);
}

// A body with an arm hung at its shoulder, swinging between -30° and +30°.
std::shared_ptr<Skeleton> walker() {
  auto s = std::make_shared<Skeleton>();
  s->add_part(SkeletonPart{"body", -1, "test_body", 0, 0, 0, 0, 1, 1, 0});
  s->add_part(SkeletonPart{"arm", -1, "test_limb", 0, 40, -50, 0, 1, 1, 1}, "body");
  s->add_keys("walk", 40, "arm", {{0, -30}, {20, 30}});
  s->add_keys("wave", 10, "arm", {{0, 0}, {10, 90}}, false);
  return s;
}

TEST(Skeleton, KeyedAnglesMoveChildrenWithTheirParents) {
  auto sk = walker();
  EXPECT_EQ(sk->parts[1].parent, 0);
  SkeletonPlayer p(sk);
  ASSERT_TRUE(p.set_animation("walk"));
  EXPECT_FALSE(p.set_animation("run"));
  EXPECT_EQ(p.animation(), "walk");
  auto pose = p.pose(500, 600);
  EXPECT_DOUBLE_EQ(pose[0].x, 500);
  EXPECT_DOUBLE_EQ(pose[1].x, 540);
  EXPECT_DOUBLE_EQ(pose[1].y, 550);
  EXPECT_DOUBLE_EQ(pose[1].angle, -30);
  for (int i = 0; i < 20; ++i) p.step();
  EXPECT_NEAR(p.pose(500, 600)[1].angle, 30, 1e-9);
  for (int i = 0; i < 10; ++i) p.step();
  EXPECT_NEAR(p.pose(500, 600)[1].angle, 0, 1e-9) << "half way back from the last key to the first";

  // Turning the whole character by 90° carries the shoulder round with it.
  const auto turned = SkeletonPlayer(sk).pose(0, 0, 1, 1, 90);
  EXPECT_NEAR(turned[1].x, -50, 1e-9);
  EXPECT_NEAR(turned[1].y, -40, 1e-9);
  EXPECT_NEAR(turned[1].angle, 90, 1e-9);
  // Mirrored: the shoulder on the other side and the swing reversed.
  SkeletonPlayer m(sk);
  m.set_animation("walk");
  const auto mirrored = m.pose(500, 600, -1, 1);
  EXPECT_DOUBLE_EQ(mirrored[1].x, 460);
  EXPECT_DOUBLE_EQ(mirrored[1].angle, 30);
  EXPECT_DOUBLE_EQ(mirrored[1].xscale, -1);
}

TEST(Skeleton, LoopNotificationEveryLoop) {
  SkeletonPlayer p(walker());
  p.set_animation("walk");
  std::vector<int> loop_frames;
  std::vector<std::string> names;
  p.on_loop = [&](const std::string& n) { names.push_back(n); };
  for (int f = 1; f <= 130; ++f)
    if (p.step()) loop_frames.push_back(f);
  EXPECT_EQ(loop_frames, (std::vector<int>{40, 80, 120}));
  EXPECT_EQ(names, (std::vector<std::string>{"walk", "walk", "walk"}));
  EXPECT_EQ(p.loops(), 3);
  // Half speed: twice as long per loop.
  SkeletonPlayer slow(walker());
  slow.set_animation("walk");
  slow.speed = 0.5;
  int first = 0;
  for (int f = 1; f <= 200 && !first; ++f)
    if (slow.step()) first = f;
  EXPECT_EQ(first, 80);
  // A one-shot completes once and holds its last pose.
  SkeletonPlayer once(walker());
  once.set_animation("wave");
  int done = 0;
  for (int f = 0; f < 50; ++f) done += once.step();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(once.finished());
  EXPECT_NEAR(once.pose(0, 0)[1].angle, 90, 1e-9);
}

TEST(Skeleton, DrawsPartsInTheirOrder) {
  auto sk = walker();
  sk->parts[0].z = 5;  // body in front of the arm
  SkeletonPlayer p(sk);
  p.set_animation("walk");
  RecordingCanvas c;
  p.draw(c, 100, 100, 1, 1, 0, 0.5);
  ASSERT_EQ(c.records().size(), 2u);
  EXPECT_EQ(c.records()[0].name, "test_limb");
  EXPECT_EQ(c.records()[1].name, "test_body");
  EXPECT_EQ(c.records()[1].alpha, 0.5);
}

}  // namespace
}  // namespace wt::test
