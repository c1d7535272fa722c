// The tap dispatcher: one press reaches at most the topmost registered instance under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "engine/tap_dispatcher.h"

namespace wt {
namespace {

// Buttons log through these globals, because the room creates them from a position alone. SetUp
// aims both at the fixture's logs and TearDown clears them, so a button may only update or be
// tapped while a test is running.
std::vector<std::string>* taps = nullptr;
std::vector<std::string>* steps = nullptr;

// Each N is a distinct type with its own kind_name, so the same logging behaviour can be
// registered as separate kinds, in a chosen order.
template <int N>
class button final : public Instance {
 public:
  static constexpr std::string_view kind_name = N == 0 ? "button_a" : N == 1 ? "button_b" : "blocker";
  std::string tag;
  bool destroy_on_tap = false;
  void on_create() override { box = Rect{-50, -50, 50, 50}; }
  void on_step() override { steps->push_back(tag); }
  void on_tap() override {
    // Logs tag, frame and the last instance updated so far: "a@3+late" means a was tapped in frame
    // 3 after late's update. That suffix is how the tests see when in the frame a tap ran.
    taps->push_back(tag + "@" + std::to_string(engine().frame_number()) + (steps->empty() ? "" : "+" + steps->back()));
    if (destroy_on_tap) destroy();
  }
};
using button_a = button<0>;
using button_b = button<1>;
using blocker = button<2>;

// Passes taps and releases to the release_button form and counts the releases for which the form
// reports an action.
class armed_button final : public Instance {
  WT_KIND(armed_button)
 public:
  release_button form;
  int acted = 0;
  void on_create() override { box = Rect{-50, -50, 50, 50}; }
  void on_tap() override { form.tap(*this); }
  void on_release() override {
    if (form.release(*this)) ++acted;
  }
};

struct DispatchTest : ::testing::Test {
  std::vector<std::string> tap_log, step_log;
  // The lambda fills in the options before the platform is constructed. The platform must stay
  // declared above game, which is constructed from it and has to be destroyed first.
  HeadlessPlatform platform{[] {
    HeadlessOptions o;
    o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
    o.save_dir = std::filesystem::temp_directory_path();
    return o;
  }()};
  Game game{platform, Settings{}};
  void SetUp() override {
    taps = &tap_log;
    steps = &step_log;
    create_tap_dispatcher(game);
  }
  void TearDown() override { taps = steps = nullptr; }
  // Depth and tag are set after creation, so on_create can't see them. The returned reference lets
  // a test change the box or flags before the first frame.
  template <class T>
  T& at(double x, double y, double depth, const std::string& tag) {
    T& t = game.room.create<T>(x, y);
    t.depth = depth;
    t.tag = tag;
    return t;
  }
  // Presses are scheduled by absolute frame number, and the first frame run on a new game is
  // number 1.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) game.frame();
  }
};

TEST_F(DispatchTest, RegistrationIsOncePerKindAndOnlyWithADispatcher) {
  EXPECT_EQ(register_tappable<button_a>(game), 1);
  EXPECT_EQ(register_tappable<button_a>(game), 0);
  EXPECT_EQ(is_registered_tappable<button_a>(game), 1);
  EXPECT_EQ(is_registered_tappable<button_b>(game), 0);
  HeadlessPlatform other_platform{HeadlessOptions{}};
  Game bare{other_platform, Settings{}};
  // The fixture creates a dispatcher only in its own game, so registering here has nothing to add
  // to and returns 0.
  EXPECT_EQ(register_tappable<button_a>(bare), 0);
  EXPECT_EQ(is_registered_tappable<button_a>(bare), 0);
}

struct TapCase {
  const char* name;
  double depth_a, depth_b;
  bool register_b_first;
  double press_x;
  const char* winner;  // empty: no tap handler runs
};

TEST_F(DispatchTest, ChoosesTheStrictlyLowestDepthWithTiesToTheEarlierRegisteredKind) {
  // A depth must be strictly below 999999 to be chosen: at 999999 and 1e7 both buttons are hit and
  // neither is tapped, while 999998.5 wins.
  const TapCase cases[] = {
      {"lower depth wins", 10, -5, false, 0, "b"},
      {"lower depth wins whatever the order", -5, 10, true, 0, "a"},
      {"equal depth: first registered kind", 3, 3, false, 0, "a"},
      {"equal depth: first registered kind (other order)", 3, 3, true, 0, "b"},
      {"999999 is never chosen", 999999, 1e7, false, 0, ""},
      {"just below 999999 is chosen", 999998.5, 1e7, false, 0, "a"},
      {"empty spot", 0, 0, false, 400, ""},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The dispatcher outlives destroy_screen, so its lists are cleared by hand below; otherwise
    // the first case's registration order would decide the ties in all later ones.
    game.room.destroy_screen();
    game.room.remove_destroyed();
    auto* mc = game.room.find<tap_dispatcher>();
    mc->registered_kinds.clear();
    mc->hits.clear();
    tap_log.clear();
    // When b goes first, its second registration below changes nothing, which leaves the order b,
    // a.
    if (c.register_b_first) register_tappable<button_b>(game);
    register_tappable<button_a>(game);
    register_tappable<button_b>(game);
    at<button_a>(0, 0, c.depth_a, "a");
    at<button_b>(0, 0, c.depth_b, "b");
    // Frame numbers run on across the cases, so the press is set relative to the current frame.
    const auto f = game.frame_number() + 1;
    platform.press(f, c.press_x, 0);
    run(2);
    if (*c.winner) {
      ASSERT_EQ(tap_log.size(), 1u) << "exactly one tap handler";
      EXPECT_EQ(tap_log[0].substr(0, 1), c.winner);
    } else {
      EXPECT_TRUE(tap_log.empty());
    }
  }
}

TEST_F(DispatchTest, TapRunsAtTheEndOfThePressFrameAfterEveryUpdate) {
  register_tappable<button_a>(game);
  at<button_a>(0, 0, 0, "a");
  // Lies outside the press and is never registered; it only marks the end of the updates. A tap
  // run straight after a's own update would log "a@3+a".
  at<button_b>(500, 500, 0, "late");  // created later, so updated last
  platform.press(3, 0, 0);
  run(4);
  ASSERT_EQ(tap_log.size(), 1u);
  EXPECT_EQ(tap_log[0], "a@3+late");
}

TEST_F(DispatchTest, BlockerSwallowsTapsBesideThePopupButton) {
  register_tappable<button_a>(game);
  register_tappable<blocker>(game);
  at<button_a>(0, 0, 0, "city");  // something under the popup
  // The wide box covers both press points, so the press at x 200 hits blocker and popup button,
  // and depth -101 beats -100.
  at<blocker>(0, 0, -100, "block").box = Rect{-1000, -1000, 1000, 1000};
  at<button_b>(200, 0, -101, "popup_button");  // the popup's control, above the blocker
  // Registered after its instance exists: registration is by kind and covers instances already in
  // the room.
  register_tappable<button_b>(game);
  platform.press(1, 0, 0);    // beside the popup's button
  platform.press(5, 200, 0);  // on it
  run(6);
  EXPECT_EQ(tap_log, (std::vector<std::string>{"block@1+popup_button", "popup_button@5+popup_button"}));
}

TEST_F(DispatchTest, HandlerThatDestroysItsObjectDispatchesOnce) {
  register_tappable<button_a>(game);
  at<button_a>(0, 0, 0, "a").destroy_on_tap = true;
  platform.press(1, 0, 0);
  run(4);
  EXPECT_EQ(tap_log.size(), 1u);
  EXPECT_FALSE(game.room.exists<button_a>());
  EXPECT_TRUE(game.room.find<tap_dispatcher>()->hits.empty());
}

// Destroys its target in its update, as a panel closes itself while a press on its button
// is on the way.
class closer final : public Instance {
  WT_KIND(closer)
 public:
  // An id, not a pointer: closer updates every frame, and the lookup gives null once the target is
  // gone.
  InstanceId target = no_instance;
  void on_step() override {
    if (Instance* t = room().get(target)) t->destroy();
  }
};

TEST_F(DispatchTest, AHitDestroyedDuringThePressFrameGetsNoTap) {
  register_tappable<button_a>(game);
  register_tappable<button_b>(game);
  at<button_a>(0, 0, 10, "city");  // beneath the panel
  button_b& panel_button = at<button_b>(0, 0, -10, "panel_button");
  // Closer's first update falls in the press frame, and taps run after the updates, so the button
  // is already destroyed when the tap is handed out.
  game.room.create<closer>(0, 0).target = panel_button.id();
  platform.press(1, 0, 0);
  run(2);
  ASSERT_EQ(tap_log.size(), 1u);
  EXPECT_EQ(tap_log[0].substr(0, 5), "city@") << "the dead button on top must not take the tap";
}

TEST_F(DispatchTest, NoChoiceKeepsTheHitsAndVanishedOnesAreIgnoredLater) {
  register_tappable<button_a>(game);
  register_tappable<button_b>(game);
  // Depth 999999 can be hit but not chosen, which leaves an entry in hits for the next press to
  // deal with.
  button_a& deep = at<button_a>(0, 0, 999999, "deep");
  platform.press(1, 0, 0);
  run(1);
  auto* mc = game.room.find<tap_dispatcher>();
  EXPECT_EQ(mc->hits.size(), 1u) << "kept when nothing was chosen";
  deep.destroy();
  at<button_b>(300, 0, 0, "b");
  platform.press(3, 300, 0);
  run(3);
  EXPECT_EQ(tap_log.size(), 1u);
  EXPECT_EQ(tap_log[0].substr(0, 1), "b");
  EXPECT_TRUE(mc->hits.empty());
}

TEST_F(DispatchTest, ScreenEndEmptiesBothLists) {
  register_tappable<button_a>(game);
  // The unchoosable depth again leaves a hit behind, so that both lists hold something before the
  // screen ends.
  at<button_a>(0, 0, 999999, "x");
  platform.press(1, 0, 0);
  run(1);
  // An empty starter lets the screens change without creating any content.
  game.set_screen_starter([](Game&, Screen) {});
  game.start(Screen::city);
  game.goto_screen(Screen::wheel);
  run(1);
  auto* mc = game.room.find<tap_dispatcher>();
  ASSERT_NE(mc, nullptr) << "the dispatcher is run-long";
  EXPECT_TRUE(mc->registered_kinds.empty());
  EXPECT_TRUE(mc->hits.empty());
}

TEST_F(DispatchTest, ReleaseButtonActsOnlyWhenArmedAndReleasedOverIt) {
  // Arming goes through on_tap, which only the dispatcher calls, so without this registration the
  // press would never arm the button.
  register_tappable<armed_button>(game);
  armed_button& b = game.room.create<armed_button>(0, 0);
  platform.press(1, 0, 0);
  run(1);
  EXPECT_EQ(b.image_index, 1) << "pressed image";
  platform.release(2, 400, 400);  // released elsewhere: no action at that release
  run(1);
  EXPECT_EQ(b.acted, 0);
  platform.release(3, 0, 0);  // a later release over it, still armed
  run(1);
  EXPECT_EQ(b.acted, 1);
  EXPECT_EQ(b.image_index, 0);
  platform.release(4, 0, 0);  // disarmed: a bare release does nothing
  run(1);
  EXPECT_EQ(b.acted, 1);
}

}  // namespace
}  // namespace wt
