// The wheel object on the headless platform: entry and placement, glow, the touch and its
// guards, swipe direction and speed, stop, final turn, the four outcomes and their seams, the
// pointer, the leave dialog holding a spin, and the honesty of the stop over many swipes.
#include <set>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>

#include "core/palette.h"
#include "wheel/amount_banner.h"
#include "board/board_layout.h"
#include "guess/moves_flight.h"
#include "wheel_fixture.h"

namespace wt::test {
namespace {

using WheelEntry = WheelFixture;
using WheelTouch = WheelFixture;
using WheelStop = WheelFixture;

TEST_F(WheelEntry, BouncesInLockedForAbout58FramesAndRestsLowerOnATallScreen) {
  start(2560);
  EXPECT_EQ(w->centre_y, 1.5 * 2560);
  EXPECT_TRUE(w->turn().lock_wheel);
  // Pointer 166 and face 660 under the wall (319 + 540), 25 apart; a quarter face lower.
  EXPECT_DOUBLE_EQ(w->rest_centre_y, 859 + 166 + 660 + 25 + 165);
  EXPECT_DOUBLE_EQ(w->rest_pointer_y, 859 + 83 + 165);
  EXPECT_DOUBLE_EQ(moved_buttons(), 165);
  int n = 0;
  while (w->entering && n < 100) {
    frames(1);
    ++n;
    EXPECT_TRUE(w->turn().lock_wheel);
    if (w->entering) {
      EXPECT_DOUBLE_EQ(w->pointer_y, w->centre_y - 660 - 100);
    }
  }
  EXPECT_EQ(n, 58);
  EXPECT_DOUBLE_EQ(w->centre_y, w->rest_centre_y);
  EXPECT_DOUBLE_EQ(w->pointer_y, w->rest_pointer_y);
  // The solve button is told to grow in; it unlocks the wheel when it has.
  EXPECT_TRUE(solve_button_told_to_grow());
  EXPECT_TRUE(w->turn().lock_wheel);
}

TEST_F(WheelEntry, StaysHigherWhenTheScreenIsShortAndTheStandInUnlocks) {
  start(1920);
  EXPECT_DOUBLE_EQ(w->rest_centre_y, 859 + 166 + 660 + 25);
  EXPECT_EQ(moved_buttons(), 0) << "the buttons stay where they are";
  start(1920, 5, /*plain=*/true);  // no solve button yet
  ASSERT_TRUE(run_until([&] { return !w->entering; }, 100));
  EXPECT_FALSE(w->turn().lock_wheel) << "the stand-in for the solve button unlocks the wheel";
  EXPECT_TRUE(w->turn().score_result);
}

TEST_F(WheelEntry, GlowStepsClockwiseEvery16FramesAndGoesOutOnATap) {
  start();
  enter();
  std::vector<double> seen;
  for (int i = 0; i < 16 * 13; ++i) {
    if (seen.empty() || seen.back() != w->glow_step) seen.push_back(w->glow_step);
    frames(1);
  }
  ASSERT_GE(seen.size(), 13u);
  for (std::size_t i = 1; i < 13; ++i) EXPECT_EQ(std::fmod(seen[i - 1] + 30, 360), seen[i]) << i;
  EXPECT_TRUE(w->glow_shown);
  platform->press(next(), 720, w->centre_y);
  frames(1);
  EXPECT_TRUE(w->armed);
  EXPECT_FALSE(w->glow_shown);
  // The keyboard's idle timer lights it again, aligned with the segment under the pointer.
  w->armed = w->holding = false;
  w->restart_glow();
  EXPECT_TRUE(w->glow_shown);
  EXPECT_EQ(w->glow_base_angle, w->wheel_angle + 15);
}

TEST_F(WheelTouch, SwipeLengthSetsTheSpeed) {
  struct Case {
    double length, force;
  };
  for (const Case& c : {Case{100, 5}, Case{166, 5}, Case{1000, 30}, Case{1250, 37.5}}) {
    start();
    enter();
    const double y = w->centre_y + 300;
    swipe({{100, y}, {100 + c.length / 2, y}, {100 + c.length, y}});
    EXPECT_DOUBLE_EQ(w->start_force, c.force) << c.length;
    EXPECT_TRUE(w->turn().spinning) << c.length;
    EXPECT_EQ(game->state.moves_left, 9) << "the spin's move is taken when it starts";
    EXPECT_EQ(pulses(), 1);
  }
}

TEST_F(WheelTouch, TheWheelTurnsTheWayTheFingerPushedItsRim) {
  struct Case {
    double x0, y0, x1, y1;  // relative to the wheel centre
    bool clockwise;
  };
  const std::vector<Case> cases{
      {-300, 300, 300, 300, false},    // below the centre, to the right
      {300, 300, -300, 300, true},     // below, to the left
      {-300, -300, 300, -300, true},   // above, to the right
      {300, -300, -300, -300, false},  // above, to the left
      {-400, 300, -400, -300, true},   // left of the centre, upward
      {-400, -300, -400, 300, false},  // left, downward
      {400, 300, 400, -300, false},    // right, upward
      {400, -300, 400, 300, true},     // right, downward
  };
  for (const Case& c : cases) {
    start();
    enter();
    const double cy = w->centre_y;
    const double before = w->wheel_angle;
    // Tap and release at once at the two ends, no drag in between.
    swipe({{720 + c.x0, cy + c.y0}, {720 + c.x1, cy + c.y1}});
    EXPECT_EQ(w->clockwise, c.clockwise) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    frames(3);
    const double moved = signed_angle(w->wheel_angle - before);
    EXPECT_EQ(moved < 0, c.clockwise) << "moved " << moved;
  }
}

TEST_F(WheelTouch, NoMovesLeftIgnoresTheTap) {
  start();
  enter();
  game->state.moves_left = 0;
  const double y = w->centre_y + 300;
  swipe({{200, y}, {700, y}, {1200, y}});
  EXPECT_FALSE(w->armed);
  EXPECT_FALSE(w->turn().spinning);
  EXPECT_EQ(w->force, 0);
  EXPECT_EQ(game->state.moves_left, 0);
}

TEST_F(WheelTouch, TheGuardsOfTheOthersRefuseATouch) {
  const std::vector<std::function<void(TurnState&)>> blocks{
      [](TurnState& t) { t.ready_to_spin = false; },
      [](TurnState& t) { t.no_consonant_lock = true; },
      [](TurnState& t) { t.solve_keyboard_shown = true; },
      [](TurnState& t) { t.vowel_keyboard_open = true; },
      [](TurnState& t) { t.letters_in_flight = 1; },
      [](TurnState& t) { t.solve_button_moving = true; },
      [](TurnState& t) { t.consonant_keyboard_leaving = true; },
  };
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    start(2560, 5, /*plain=*/true);  // the flag alone, with no object that would clear it
    enter();
    blocks[i](w->turn());
    const double y = w->centre_y + 300;
    swipe({{200, y}, {700, y}, {1200, y}});
    frames(2);
    EXPECT_FALSE(w->turn().spinning) << "guard " << i;
    EXPECT_EQ(game->state.moves_left, 10) << "guard " << i;
  }
  // The charges video offer open over the wheel.
  start();
  enter();
  open_cover(Cover::charges_popup);
  const double y = w->centre_y + 300;
  swipe({{200, y}, {700, y}, {1200, y}});
  frames(2);
  EXPECT_FALSE(w->turn().spinning) << "video offer";
  EXPECT_EQ(game->state.moves_left, 10) << "video offer";
}

TEST_F(WheelTouch, TheWheelFollowsTheFingerAndAReleaseElsewhereReturnsIt) {
  start();
  enter();
  const double cy = w->centre_y;
  const double rest = w->wheel_angle;
  // Press on the wheel's right, drag a quarter turn up round the centre, let go off the wheel.
  std::uint64_t f = next();
  platform->press(f, 720 + 400, cy);
  InputEvent e;
  e.type = InputEvent::Type::hold;
  e.x = 720 + 283, e.y = cy - 283;
  platform->schedule(f + 1, e);
  e.x = 720, e.y = cy - 400;
  platform->schedule(f + 2, e);
  frames(3);
  EXPECT_NEAR(w->wheel_angle, rest + 90, 1e-6) << "the wheel follows the finger";
  EXPECT_TRUE(w->armed);
  platform->release(next(), 1430, 200);  // outside the wheel
  frames(1);
  EXPECT_EQ(w->wheel_angle, rest);
  EXPECT_FALSE(w->turn().spinning);
  EXPECT_TRUE(w->armed) << "still armed: the next release over the wheel spins it";
  platform->release(next(), 720, cy + 300);
  frames(2);
  EXPECT_TRUE(w->turn().spinning);
}

TEST_F(WheelTouch, TheLeaveDialogHoldsASpinStill) {
  start();
  enter();
  const double y = w->centre_y + 300;
  swipe({{200, y}, {700, y}, {1200, y}});
  frames(5);
  ASSERT_TRUE(w->turn().spinning);
  Instance& dialog = open_cover(Cover::leave_dialog);  // stands for the leave dialog
  const double held = w->wheel_angle, force = w->force, pointer = w->pointer_turn;
  frames(120);
  EXPECT_EQ(w->wheel_angle, held);
  EXPECT_EQ(w->force, force);
  EXPECT_EQ(w->pointer_turn, pointer);
  dialog.destroy();  // "No"
  frames(1);
  EXPECT_NE(w->wheel_angle, held);
  EXPECT_TRUE(run_until([&] { return w->last_outcome != wheel_outcome::none; }));
}

TEST_F(WheelTouch, ThePointerWobblesTheWayTheRimMovesAndTicks) {
  for (bool clockwise : {true, false}) {
    start();
    enter();
    const double y = w->centre_y + 300;
    const double x0 = clockwise ? 1200 : 200, x1 = clockwise ? 200 : 1200;
    swipe({{x0, y}, {x1, y}});
    double most = 0, least = 0;
    while (w->turn().spinning || w->turning_to_middle) {
      frames(1);
      most = std::max(most, w->pointer_turn), least = std::min(least, w->pointer_turn);
    }
    const int ticks = platform->sound(SoundId::tick).plays;
    EXPECT_GT(ticks, 10) << clockwise;
    if (clockwise) {
      EXPECT_NEAR(most, 20, 1e-9);
      EXPECT_EQ(least, 0);
    } else {
      EXPECT_NEAR(least, -20, 1e-9);
      EXPECT_EQ(most, 0);
    }
    frames(12);
    EXPECT_EQ(w->pointer_turn, 0) << "the pointer falls back to rest after the stop";
  }
}

TEST_F(WheelTouch, LeavingTheScreenMidSpinSilencesTheTick) {
  start();
  enter();
  const double y = w->centre_y + 300;
  swipe({{100, y}, {1300, y}});
  ASSERT_TRUE(run_until([&] { return w->pointer_rising; }, 10));
  ASSERT_TRUE(platform->sound(SoundId::tick).playing);
  w->destroy();
  frames(1);
  EXPECT_FALSE(platform->sound(SoundId::tick).playing);
}

TEST_F(WheelStop, StopsAt120And121TurnToTheirSectorMiddles) {
  struct Case {
    double angle;
    int position;
    double landed;
    int frames;
  };
  // 120.5: stop angle 30, middle 15, turns down 15° in 75 frames; 121.5: 31 -> 45, up 14°.
  for (const Case& c : {Case{120.5, 12, 105.5, 75}, Case{121.5, 11, 135.5, 70}}) {
    start();
    enter();
    stop_at(c.angle);
    frames(1);
    EXPECT_TRUE(w->turning_to_middle);
    EXPECT_EQ(w->turn().result, -2);
    EXPECT_TRUE(w->turn().lock_wheel);
    EXPECT_FALSE(w->turn().score_result);
    int n = 0;
    while (w->turning_to_middle && n < 100) frames(1), ++n;
    EXPECT_EQ(n, c.frames) << c.angle;
    EXPECT_NEAR(w->wheel_angle, c.landed, 1e-9) << c.angle;
    EXPECT_EQ(w->last_stop, c.position) << c.angle;
    EXPECT_EQ(w->segment_under_pointer(), c.position) << c.angle;
  }
}

TEST_F(WheelStop, AmountsAnnounceAndCallTheKeyboard) {
  struct Case {
    double angle;  // lands on the position
    int position;
    double amount;
    Color colour;
  };
  // Position p lies under the pointer at 90 - 30(p-1) - 15 (+360).
  auto at = [](int p) { return std::fmod(90 - 30.0 * (p - 1) - 15 + 720, 360); };
  const std::vector<Case> cases{
      {at(1), 1, 10, palette::segment_10},   {at(6), 6, 10, palette::segment_10},
      {at(3), 3, 100, palette::segment_50},  {at(12), 12, 1650, palette::segment_1500},
      {at(10), 10, 20, palette::segment_20},
  };
  for (const Case& c : cases) {
    start(2560, 5, false, /*level=*/2);
    enter();
    stop_at(c.angle);
    ASSERT_TRUE(settle());
    EXPECT_EQ(w->last_stop, c.position);
    EXPECT_EQ(w->last_outcome, wheel_outcome::amount);
    EXPECT_EQ(w->turn().result, c.amount) << c.position;
    EXPECT_EQ(w->turn().result_colour, c.colour) << c.position;
    EXPECT_TRUE(w->turn().lock_wheel) << "locked until the guess is settled";
    frames(1);
    EXPECT_TRUE(w->turn().banner_shown) << "the banner starts on the next frame";
    EXPECT_FALSE(keyboard_called());
    frames(28);
    EXPECT_FALSE(keyboard_called());
    frames(1);
    EXPECT_TRUE(keyboard_called()) << "30 frames after the stop";
    frames(60);
    EXPECT_EQ(w->banner_scale, 0) << "the rays went";
    EXPECT_NEAR(w->amount_scale, 1, 1e-9) << "the amount stays until the keyboard takes it";
    EXPECT_TRUE(w->turn().lock_wheel);
  }
}

TEST_F(WheelStop, SpecialSegmentsPlayOut) {
  auto at = [](int p) { return std::fmod(90 - 30.0 * (p - 1) - 15 + 720, 360); };
  struct Case {
    int position;
    double moves;
    bool free_vowel;
    std::string first, second;  // message lines; empty first = no message
    bool released;
    int solves;
    double moves_after;
  };
  const std::vector<Case> cases{
      {2, 5, false, "No vowel to reveal!", "Spin again!", true, 0, 5},
      {2, 0, false, "No vowel to reveal!", "Time to solve!", true, 1, 0},
      {2, 5, true, "Pick a free vowel!", "0", false, 0, 5},
      {4, 5, false, "", "", true, 0, 7},
      {4, 0, false, "", "", true, 0, 2},
      {7, 5, false, "Spin again!", "0", true, 0, 5},
      {7, 0, false, "", "", false, 1, 0},
  };
  for (const Case& c : cases) {
    start();
    // A free vowel is offered when a vowel of the board is still hidden.
    if (c.free_vowel) {
      ASSERT_TRUE(lay_out_word(*game, "TATTOO"));
    }
    enter();
    game->state.moves_left = c.moves;
    stop_at(at(c.position));
    ASSERT_TRUE(settle());
    EXPECT_EQ(w->turn().result, 0);
    frames(2);
    const std::string where = "position " + std::to_string(c.position) + " moves " + std::to_string(c.moves);
    const auto shown = messages();
    if (c.first.empty()) {
      EXPECT_TRUE(shown.empty()) << where;
    } else {
      ASSERT_EQ(shown.size(), 1u) << where;
      EXPECT_EQ(shown[0]->text, c.first) << where;
      EXPECT_EQ(shown[0]->second_line, c.second) << where;
    }
    EXPECT_EQ(solve_started(), c.solves == 1) << where;
    // The "+2" flies to the moves display first.
    ASSERT_TRUE(run_until([&] { return !game->room.exists<moves_flight>(); }, 200)) << where;
    if (c.solves == 0) {
      EXPECT_EQ(!w->turn().lock_wheel && w->turn().score_result, c.released) << where;
    } else {
      // The wheel let the outcome go (or locked itself) and the solve it opened holds it now.
      EXPECT_TRUE(w->turn().lock_wheel && w->turn().score_result) << where;
    }
    EXPECT_EQ(game->state.moves_left, c.moves_after) << where;
  }
}

TEST_F(WheelStop, TheExtraMovesFlyToTheMovesDisplayBeforeTheWheelIsFree) {
  start();
  enter();
  stop_at(std::fmod(90 - 30.0 * 3 - 15 + 360, 360));
  ASSERT_TRUE(settle());
  frames(2);
  EXPECT_TRUE(game->room.exists<moves_flight>());
  EXPECT_TRUE(w->turn().lock_wheel) << "locked until the +2 arrives";
  EXPECT_EQ(game->state.moves_left, 10);
  const int pulses_before = pulses();
  ASSERT_TRUE(run_until([&] { return !game->room.exists<moves_flight>(); }, 200));
  EXPECT_EQ(game->state.moves_left, 12);
  EXPECT_EQ(pulses(), pulses_before + 1);
  EXPECT_FALSE(w->turn().lock_wheel);
  EXPECT_TRUE(w->turn().score_result);
}

TEST_F(WheelStop, TheOutcomeIsTheSegmentDrawnUnderThePointer) {
  // Random swipes over the whole range: lengths, directions, places, start angles and the
  // number of full-speed frames (from the game's random source). In the frame the outcome
  // runs, the segment the face shows under the pointer is the one that pays.
  start(2560, 77);
  enter();
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> unit(0, 1);
  const double cy = w->centre_y;
  for (int spin = 0; spin < 400; ++spin) {
    w->wheel_angle = w->rest_angle = 360 * unit(rng);
    game->state.moves_left = 10;
    const bool horizontal = unit(rng) < 0.5;
    const double length = 1 + 1279 * unit(rng);  // the whole width of the wheel
    double x0, y0, x1, y1;
    if (horizontal) {
      y0 = y1 = cy + (unit(rng) < 0.5 ? -1 : 1) * (100 + 400 * unit(rng));
      x0 = 80 + (1280 - length) * unit(rng), x1 = x0 + length;
      if (unit(rng) < 0.5) std::swap(x0, x1);
    } else {
      x0 = x1 = 720 + (unit(rng) < 0.5 ? -1 : 1) * (100 + 400 * unit(rng));
      y0 = cy - 640 + (1280 - length) * unit(rng), y1 = y0 + length;
      if (unit(rng) < 0.5) std::swap(y0, y1);
    }
    swipe({{x0, y0}, {x1, y1}});
    ASSERT_TRUE(w->turn().spinning) << "spin " << spin;
    int outcome_frame_under = 0;
    while (w->last_stop == 0 || w->turn().spinning || w->turning_to_middle) {
      frames(1);
      if (!w->turning_to_middle && !w->turn().spinning) outcome_frame_under = w->segment_under_pointer();
    }
    ASSERT_EQ(outcome_frame_under, w->last_stop) << "spin " << spin;
    const int paying = paying_position(w->last_stop);
    if (segment(paying).kind == segment_kind::amount) {
      EXPECT_EQ(w->turn().result, segment_amount(paying, w->paid));
    }
    w->last_stop = 0;
    w->release();
    frames(1);
  }
  // Every spin ran its course: at least the slowing from 5° a frame, about 60 frames.
  EXPECT_GT(game->frame_number(), 400u * 60);
  std::printf("honesty: 400 spins in %llu frames\n", static_cast<unsigned long long>(game->frame_number()));
}

// The spin keeps its launch speed for 1 to 20 frames, each length drawn: never none, never 21.
TEST_F(WheelTouch, FullSpeedLastsOneToTwentyFrames) {
  start(2560, 13);
  enter();
  std::set<int> seen;
  const double y = w->centre_y + 300;
  for (int i = 0; i < 400; ++i) {
    game->state.moves_left = 10;
    const std::uint64_t f = next();
    platform->press(f, 200, y);
    platform->release(f + 1, 1200, y);
    frames(2);  // the release launches the spin in its own frame
    ASSERT_TRUE(w->turn().spinning);
    int full = w->force == w->start_force ? 1 : 0;
    while (full > 0 && w->turn().spinning) {
      frames(1);
      if (w->force != w->start_force) break;
      ++full;
    }
    seen.insert(full);
    w->last_stop = 0;
    ASSERT_TRUE(run_until([&] { return w->last_stop != 0; }, 2000));
    w->release();
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 20);
}

TEST_F(WheelStop, EverySegmentComesUpAboutOnceInTwelve) {
  // 3000 swipes of lengths over the whole wheel from random angles: a stop mapping that
  // favoured or skipped a segment (a boundary off by one sector, position 1 never reached)
  // would leave its share far from 1/12; the allowance is five standard deviations.
  start(2560, 91);
  enter();
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::array<int, 12> counts{};
  const double cy = w->centre_y;
  const int spins = 3000;
  for (int i = 0; i < spins; ++i) {
    w->wheel_angle = w->rest_angle = 360 * unit(rng);
    game->state.moves_left = 10;
    const double length = 1 + 1279 * unit(rng), y = cy + (unit(rng) < 0.5 ? -300 : 300);
    double x0 = 80 + (1280 - length) * unit(rng), x1 = x0 + length;
    if (unit(rng) < 0.5) std::swap(x0, x1);
    swipe({{x0, y}, {x1, y}});
    w->last_stop = 0;
    ASSERT_TRUE(run_until([&] { return w->last_stop != 0; }, 2000));
    ++counts[static_cast<std::size_t>(w->last_stop - 1)];
    w->release();
  }
  for (int p = 0; p < 12; ++p) {
    const double share = counts[static_cast<std::size_t>(p)] / double(spins);
    EXPECT_NEAR(share, 1.0 / 12, 0.025) << "position " << p + 1;
  }
}

}  // namespace
}  // namespace wt::test
