// The frame loop, timers, destruction and screens of the engine, on the headless platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless/headless_platform.h"

namespace wt {
namespace {

std::vector<std::string>* journal = nullptr;  // set by each test; kinds append what they saw

// Writes one "tag:event" line per hook, so a test can compare the exact order of passes across
// instances.
class probe final : public Instance {
  WT_KIND(probe)
 public:
  std::string tag;
  int arm_in_step = -1;  // when >= 0, the first step arms timer 0 with this value
  int rearm = 0;         // timer 0 re-arms itself this many times
  bool kill_other = false;
  InstanceId other = no_instance;
  void on_step() override {
    journal->push_back(tag + ":step");
    if (arm_in_step >= 0) {
      alarm[0] = arm_in_step;
      // Back to -1, so later steps do not arm the timer again.
      arm_in_step = -1;
    }
    // The lookup returns null once the other probe is destroyed, so it is destroyed a single time
    // although this runs in each step.
    if (kill_other)
      if (Instance* o = room().get(other)) o->destroy();
  }
  void on_alarm(int k) override {
    journal->push_back(tag + ":alarm" + std::to_string(k) + "@" + std::to_string(engine().frame_number()));
    // With rearm = 2 the firings see 2, 1 and 0, so the timer is set twice and fires three times.
    // The test on k comes first, so other timers do not use up the count.
    if (k == 0 && rearm-- > 0) alarm[0] = 2;
  }
  void on_end_step() override { journal->push_back(tag + ":end"); }
  void on_draw(Canvas&) override { journal->push_back(tag + ":draw"); }
  void on_destroy() override { journal->push_back(tag + ":destroy"); }
  void on_global_press(double, double) override { journal->push_back(tag + ":press"); }
};

struct EngineTest : ::testing::Test {
  // Declared before the game and so destroyed after it: a probe that writes while the game is torn
  // down still finds the log alive.
  std::vector<std::string> log;
  HeadlessPlatform platform{[] {
    HeadlessOptions o;
    o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
    o.save_dir = std::filesystem::temp_directory_path();
    return o;
  }()};
  Game game{platform, Settings{}};
  void SetUp() override { journal = &log; }

  probe& make(const std::string& tag, double depth = 0) {
    probe& p = game.room.create<probe>(0, 0);
    p.tag = tag;
    p.depth = depth;
    return p;
  }
  // Matches the needle anywhere in a line and keeps the order: "alarm" picks the timer lines of
  // all probes, "v:" the lines of the probe tagged v.
  std::vector<std::string> only(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(EngineTest, FrameRunsTimersEventsUpdatesEndPassThenDrawsFromHighDepthDown) {
  probe& a = make("a", 5);
  make("b", -3);
  make("c", 5);
  a.alarm[2] = 1;
  platform.press(1, 10, 10);
  game.frame();
  const std::vector<std::string> expected = {"a:alarm2@1", "a:press", "b:press", "c:press", "a:step",
                                             "b:step",     "c:step",  "a:end",   "b:end",   "c:end",
                                             "a:draw",     "c:draw",  "b:draw"};
  EXPECT_EQ(log, expected);
}

// The setting made inside the handler of frame 4 is not counted down in that same pass: 2 leads to
// frame 6, then to frame 8.
TEST_F(EngineTest, TimersFireAfterTheirCountAndCanRearm) {
  probe& p = make("p");
  p.arm_in_step = 3;  // armed in the update of frame 1: fires in the timer pass of frame 4
  p.rearm = 2;        // then every 2 frames, twice more
  for (int i = 0; i < 12; ++i) game.frame();
  EXPECT_EQ(only("alarm"), (std::vector<std::string>{"p:alarm0@4", "p:alarm0@6", "p:alarm0@8"}));
  EXPECT_EQ(p.alarm[0], -1);
}

TEST_F(EngineTest, StoppedTimerNeverFires) {
  probe& p = make("p");
  // Left alone, this would fire in frame 2; setting -1 after frame 1 stops it.
  p.alarm[5] = 2;
  game.frame();
  p.alarm[5] = -1;
  for (int i = 0; i < 5; ++i) game.frame();
  EXPECT_TRUE(only("alarm").empty());
}

TEST_F(EngineTest, DestroyDuringIterationSkipsTheVictimAndFreesItAtTheRemovalPoint) {
  // The killer must be created first: it then steps before the victim, which is destroyed before
  // its own step and so logs nothing but the destruction.
  probe& killer = make("k");
  probe& victim = make("v");
  killer.kill_other = true;
  killer.other = victim.id();
  // Copied before the frame, because the victim is freed during it and its reference must not be
  // used afterwards.
  const InstanceId vid = victim.id();
  game.frame();
  EXPECT_EQ(only("v:"), (std::vector<std::string>{"v:destroy"}));
  EXPECT_EQ(game.room.get(vid), nullptr);
  EXPECT_EQ(game.room.count<probe>(), 1u);
  // size() also counts destroyed instances that are still held, so 1 shows the victim was really
  // removed.
  EXPECT_EQ(game.room.size(), 1u);
}

TEST_F(EngineTest, EveryLookupHidesAnInstanceDestroyedThisFrameBeforeItsRemoval) {
  probe& gone = make("gone");
  // The box covers the point (0, 0) queried below, so the position lookups come back empty because
  // of the destruction, not because of a miss.
  gone.box = Rect{-10, -10, 10, 10};
  const InstanceId id = gone.id();
  gone.destroy();
  ASSERT_EQ(game.room.size(), 1u) << "still held: the removal point has not come yet";
  EXPECT_EQ(game.room.get(id), nullptr);
  EXPECT_EQ(game.room.get<probe>(id), nullptr);
  EXPECT_EQ(game.room.find<probe>(), nullptr);
  EXPECT_FALSE(game.room.exists<probe>());
  EXPECT_EQ(game.room.count<probe>(), 0u);
  EXPECT_TRUE(game.room.all<probe>().empty());
  EXPECT_EQ(game.room.instance_at<probe>(0, 0), nullptr);
  EXPECT_TRUE(game.room.instances_at(0, 0).empty());
  // No frame is running, so the removal is called by hand; the reference gone dangles from here
  // on.
  game.room.remove_destroyed();
  EXPECT_EQ(game.room.size(), 0u);
}

class spawner final : public Instance {
  WT_KIND(spawner)
 public:
  void on_step() override {
    // The flag limits it to one probe, so the second frame can log just one step for "new".
    if (!done) room().create<probe>(0, 0).tag = "new";
    done = true;
  }
  bool done = false;
};

TEST_F(EngineTest, InstancesCreatedDuringAPassStartNextFrame) {
  game.room.create<spawner>(0, 0);
  game.frame();
  EXPECT_TRUE(only("new:step").empty());
  game.frame();
  EXPECT_EQ(only("new:step").size(), 1u);
}

TEST_F(EngineTest, PersistentInstancesSurviveAChangeOfScreen) {
  std::vector<Screen> entered;
  game.set_screen_starter([&](Game& g, Screen s) {
    // Each screen's probe carries the screen's name, which lets the log show that the city's own
    // probe was destroyed.
    entered.push_back(s);
    g.room.create<probe>(0, 0).tag = std::string(screen_name(s));
  });
  game.start(Screen::city);
  // Made after start, so it belongs to the city screen, and only the persistent flag carries it
  // over the change.
  probe& keeper = make("keeper");
  keeper.persistent = true;
  const InstanceId kid = keeper.id();
  game.goto_screen(Screen::wheel);
  EXPECT_EQ(game.screen(), Screen::city) << "a change of screen waits for the end of the frame";
  game.frame();
  EXPECT_EQ(game.screen(), Screen::wheel);
  EXPECT_EQ(entered, (std::vector<Screen>{Screen::city, Screen::wheel}));
  EXPECT_NE(game.room.get(kid), nullptr);
  EXPECT_EQ(game.room.count<probe>(), 2u);  // the keeper and the new screen's probe
  EXPECT_EQ(only("city:destroy").size(), 1u);
}

TEST_F(EngineTest, RandomIsReproducibleWithASeed) {
  game.seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(game.irandom(11));
  game.seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(game.irandom(11), a[i]);
  // The upper bound is included: irandom(11) may return 11.
  for (int v : a) EXPECT_TRUE(v >= 0 && v <= 11);
}

}  // namespace
}  // namespace wt
