// Fingers on the real SDL platform: the first finger presses, holds and releases; a second one
// is ignored until the first lifts; the mouse events SDL makes from a finger (and the touches
// it makes from the mouse) are not counted twice.
#include <gtest/gtest.h>

#include <cmath>

#include "wheel/wheel.h"
#include "city/detail_panel.h"
#include "city/wheel_button.h"
#include "engine/instance.h"
#include "phone_fixture.h"

namespace wt::test {
namespace {

struct Seen {
  InputEvent::Type type;
  double x, y;
};

// The pointer events two polls deliver for what was pushed before them (a release that came
// with its press waits for the next frame).
std::vector<Seen> poll_pointer(SdlPlatform& p) {
  std::vector<InputEvent> events;
  p.poll(events);
  p.poll(events);
  std::vector<Seen> out;
  for (const auto& e : events)
    if (e.type == InputEvent::Type::press || e.type == InputEvent::Type::release) out.push_back({e.type, e.x, e.y});
  return out;
}

TEST(Touch, OneFingerPressesAndReleasesOnceWhateverElseSdlSends) {
  PhoneRun run;
  ASSERT_TRUE(run.platform);
  run.frames(2);
  constexpr double ax = 400, ay = 900, bx = 1100, by = 1800;
  constexpr SDL_FingerID first = 11, second = 12;
  using T = InputEvent::Type;
  const struct {
    const char* what;
    std::function<void(PhoneRun&)> push;
    std::vector<Seen> expected;
  } cases[] = {
      {"a tap",
       [](PhoneRun& r) {
         r.finger(SDL_FINGERDOWN, first, ax, ay);
         r.finger(SDL_FINGERUP, first, ax, ay);
       },
       {{T::press, ax, ay}, {T::release, ax, ay}}},
      {"the mouse events SDL makes from the finger",
       [](PhoneRun& r) {
         r.finger(SDL_FINGERDOWN, first, ax, ay);
         r.mouse(SDL_MOUSEBUTTONDOWN, ax, ay, SDL_TOUCH_MOUSEID);
         r.finger(SDL_FINGERMOTION, first, bx, by);
         r.mouse(SDL_MOUSEMOTION, bx, by, SDL_TOUCH_MOUSEID);
         r.finger(SDL_FINGERUP, first, bx, by);
         r.mouse(SDL_MOUSEBUTTONUP, bx, by, SDL_TOUCH_MOUSEID);
       },
       {{T::press, ax, ay}, {T::release, bx, by}}},
      {"a second finger while the first is down",
       [](PhoneRun& r) {
         r.finger(SDL_FINGERDOWN, first, ax, ay);
         r.finger(SDL_FINGERDOWN, second, bx, by);
         r.finger(SDL_FINGERMOTION, second, bx - 100, by);
         r.finger(SDL_FINGERUP, second, bx, by);
         r.finger(SDL_FINGERUP, first, ax, ay);
       },
       {{T::press, ax, ay}, {T::release, ax, ay}}},
      {"the second finger lifts after the first",
       [](PhoneRun& r) {
         r.finger(SDL_FINGERDOWN, first, ax, ay);
         r.finger(SDL_FINGERDOWN, second, bx, by);
         r.finger(SDL_FINGERUP, first, ax, ay);
         r.finger(SDL_FINGERUP, second, bx, by);
       },
       {{T::press, ax, ay}, {T::release, ax, ay}}},
      {"the same finger number on another touch device",
       [](PhoneRun& r) {
         r.finger(SDL_FINGERDOWN, first, ax, ay, 1);
         r.finger(SDL_FINGERUP, first, bx, by, 2);
         r.finger(SDL_FINGERUP, first, ax, ay, 1);
       },
       {{T::press, ax, ay}, {T::release, ax, ay}}},
      {"the touches SDL makes from the mouse",
       [](PhoneRun& r) {
         r.mouse(SDL_MOUSEBUTTONDOWN, ax, ay, 0);
         r.finger(SDL_FINGERDOWN, 0, ax, ay, SDL_MOUSE_TOUCHID);
         r.finger(SDL_FINGERUP, 0, ax, ay, SDL_MOUSE_TOUCHID);
         r.mouse(SDL_MOUSEBUTTONUP, ax, ay, 0);
       },
       {{T::press, ax, ay}, {T::release, ax, ay}}},
  };
  for (const auto& c : cases) {
    c.push(run);
    const auto seen = poll_pointer(*run.platform);
    ASSERT_EQ(seen.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].type, c.expected[i].type) << c.what << " #" << i;
      EXPECT_NEAR(seen[i].x, c.expected[i].x, 2) << c.what << " #" << i;
      EXPECT_NEAR(seen[i].y, c.expected[i].y, 2) << c.what << " #" << i;
    }
    EXPECT_FALSE(run.platform->pointer_down()) << c.what << ": the pointer is up again";
  }
}

TEST(Touch, AFingerTapOnABuildingOpensItsPanel) {
  PhoneRun run;
  ASSERT_TRUE(run.platform);
  ASSERT_TRUE(run.run_until([&] { return run.game->screen() == Screen::city && run.city_building(0); }));
  run.pass_start_screen();
  run.frames(5);
  const building& zoo = *run.city_building(0);
  ASSERT_EQ(run.game->room.find<detail_panel>(), nullptr);
  run.finger(SDL_FINGERDOWN, 7, zoo.centre_x(), zoo.centre_y());
  run.mouse(SDL_MOUSEBUTTONDOWN, zoo.centre_x(), zoo.centre_y(), SDL_TOUCH_MOUSEID);
  run.frames(1);
  run.finger(SDL_FINGERUP, 7, zoo.centre_x(), zoo.centre_y());
  run.mouse(SDL_MOUSEBUTTONUP, zoo.centre_x(), zoo.centre_y(), SDL_TOUCH_MOUSEID);
  run.frames(2);
  const detail_panel* panel = run.game->room.find<detail_panel>();
  ASSERT_NE(panel, nullptr) << "the tap reached the Zoo";
  EXPECT_EQ(run.game->room.count<detail_panel>(), 1u) << "one tap, one panel";
}

// A tap quicker than a frame: the wheel button arms on the press and acts on the release, so
// the release must come in a later frame than the press.
TEST(Touch, ATapWithinOneFrameStillWorksAButtonThatActsOnRelease) {
  PhoneRun run;
  ASSERT_TRUE(run.platform);
  ASSERT_TRUE(run.run_until([&] { return run.game->screen() == Screen::city && run.game->room.find<wheel_button>(); }));
  run.pass_start_screen();
  run.frames(30);  // the footer has slid in
  const wheel_button& button = *run.game->room.find<wheel_button>();
  run.finger(SDL_FINGERDOWN, 5, button.x, button.y);
  run.finger(SDL_FINGERUP, 5, button.x, button.y);
  EXPECT_TRUE(run.run_until([&] { return run.game->screen() == Screen::wheel; }, 30)) << "the quick tap was lost";
}

// A finger swipe across the wheel spins it, and the spin spends a move: from the city's wheel
// button through the wheel's entry, all with a finger.
TEST(Touch, AFingerSwipeSpinsTheWheel) {
  PhoneRun run;
  ASSERT_TRUE(run.platform);
  ASSERT_TRUE(run.run_until([&] { return run.game->screen() == Screen::city && run.game->room.find<wheel_button>(); }));
  run.pass_start_screen();
  run.frames(30);
  {
    const wheel_button& button = *run.game->room.find<wheel_button>();
    const double bx = button.x, by = button.y;
    run.finger(SDL_FINGERDOWN, 5, bx, by);
    run.frames(1);
    run.finger(SDL_FINGERUP, 5, bx, by);
  }
  ASSERT_TRUE(run.run_until([&] { return run.game->screen() == Screen::wheel; }, 30));
  // Free once it has bounced in and the solve button has grown.
  ASSERT_TRUE(run.run_until([&] { return !run.game->state.turn.lock_wheel; }, 400));
  const wheel* w = run.game->room.find<wheel>();
  ASSERT_NE(w, nullptr);
  const double moves = run.game->state.moves_left;
  const double y = w->centre_y + 200;
  run.finger(SDL_FINGERDOWN, 6, 300, y);
  run.frames(1);
  for (double x = 500; x <= 1100; x += 200) {
    run.finger(SDL_FINGERMOTION, 6, x, y);
    run.frames(1);
  }
  run.finger(SDL_FINGERUP, 6, 1200, y);
  run.frames(3);
  EXPECT_TRUE(w->turn().spinning) << "the swipe spun the wheel";
  EXPECT_EQ(run.game->state.moves_left, moves - 1) << "a spin costs one move";
}

// What a spin of the wheel reads of a swipe: the press point, the finger held and followed
// frame by frame, and the release point, from which the swipe's direction and length follow.
class swipe_reader final : public Instance {
  WT_KIND(swipe_reader)
 public:
  Platform* platform = nullptr;
  double press_x = -1, press_y = -1, release_x = -1, release_y = -1;
  std::vector<double> held_y;
  void on_global_press(double px, double py) override { press_x = px, press_y = py; }
  void on_global_release(double px, double py) override { release_x = px, release_y = py; }
  void on_step() override {
    if (platform->pointer_down()) held_y.push_back(platform->pointer_y());
  }
  void on_draw(Canvas&) override {}
};

TEST(Touch, AFingerSwipeDeliversThePathAWheelSpinReads) {
  PhoneRun run;
  ASSERT_TRUE(run.platform);
  run.frames(2);
  auto& reader = run.game->room.create<swipe_reader>(0, 0);
  reader.platform = run.platform.get();
  reader.persistent = true;
  // Upwards across the lower half, where the wheel stands, one step a frame.
  constexpr double x = 700;
  run.finger(SDL_FINGERDOWN, 3, x, 1900);
  run.frames(1);
  for (double y = 1800; y >= 1300; y -= 100) {
    run.finger(SDL_FINGERMOTION, 3, x, y);
    run.finger(SDL_FINGERDOWN, 4, 200, 200);  // a second finger brushing the screen
    run.finger(SDL_FINGERUP, 4, 200, 200);
    run.frames(1);
  }
  run.finger(SDL_FINGERUP, 3, x, 1300);
  run.frames(1);
  EXPECT_NEAR(reader.press_x, x, 2);
  EXPECT_NEAR(reader.press_y, 1900, 2);
  EXPECT_NEAR(reader.release_y, 1300, 2);
  EXPECT_NEAR(reader.release_x, x, 2);
  ASSERT_EQ(reader.held_y.size(), 7u) << "held from the press until the release";
  for (std::size_t i = 1; i < reader.held_y.size(); ++i)
    EXPECT_NEAR(reader.held_y[i], 1900 - 100.0 * static_cast<double>(i), 2) << "the finger is followed, frame " << i;
  // The swipe along its main axis: 600 units upwards, a long one.
  EXPECT_NEAR(reader.release_y - reader.press_y, -600, 3);
}

}  // namespace
}  // namespace wt::test
