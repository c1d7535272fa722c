// The round kept in its snapshot: a spin's stop is known at its release, and each phase a
// snapshot holds comes back at the next start as the player left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/board_layout.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "round/round_keeper.h"
#include "round_fixture.h"
#include "storage/round_snapshot.h"
#include "wheel/wheel.h"
#include "wheel/wheel_segments.h"

namespace wt::test {
namespace {

using Phase = RoundSnapshot::Phase;
using Outcome = RoundSnapshot::SpinOutcome;

struct RoundResume : RoundFixture {
  bool wheel_free() const {
    const TurnState& t = game->state.turn;
    return !t.lock_wheel && t.score_result && t.ready_to_spin && !t.spinning && t.letters_in_flight == 0;
  }
  // A swipe across the lower half of the wheel, `length` units long.
  void swipe(double length) {
    const wheel* w = game->room.find<wheel>();
    ASSERT_NE(w, nullptr);
    const double y = w->centre_y + 200, from = 540 - length / 2;
    const std::uint64_t at = next_frame();
    platform->press(at, from, y);
    for (int i = 1; i <= 3; ++i) {
      InputEvent hold;
      hold.type = InputEvent::Type::hold;
      hold.x = from + length * i / 4;
      hold.y = y;
      platform->schedule(at + static_cast<std::uint64_t>(i), hold);
    }
    platform->release(at + 4, from + length, y);
    frames(5);
  }
  const round_keeper* keeper() const { return game->room.find<round_keeper>(); }
};

// The snapshot written at the release names the stop the wheel then reaches, to the angle, and
// the outcome it plays out: a kill during the spin gives no new spin.
TEST_F(RoundResume, TheStopWrittenAtTheReleaseIsTheOneTheWheelReaches) {
  const struct {
    std::uint64_t seed;
    double length;
  } cases[] = {{1, 200}, {2, 500}, {3, 760}, {4, 300}, {5, 700}, {6, 650}, {7, 420}, {8, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", swipe " + std::to_string(c.length));
    std::filesystem::remove(save / "round_snapshot.ini");  // the last case's round is still open
    start();
    state().wheel_money = 1000;  // a price for every case
    game->seed(c.seed);
    enter_round();
    ASSERT_TRUE(until([&] { return wheel_free(); }, 400));
    const double moves = state().moves_left;
    swipe(c.length);
    ASSERT_NE(keeper(), nullptr);
    ASSERT_TRUE(keeper()->last.spin.has_value()) << "written at the release";
    const RoundSnapshot::FixedSpin fixed = *keeper()->last.spin;
    EXPECT_EQ(keeper()->last.moves_left, moves - 1) << "the move is spent in the snapshot";
    const wheel* w = game->room.find<wheel>();
    ASSERT_TRUE(until([&] { return w->last_stop > 0; }, 1500)) << "the wheel stopped";
    EXPECT_EQ(w->wheel_angle, fixed.stop_angle);
    EXPECT_EQ(paying_position(w->last_stop) - 1, fixed.segment);
    switch (fixed.outcome) {
      case Outcome::amount:
        EXPECT_EQ(w->last_outcome, wheel_outcome::amount);
        EXPECT_EQ(w->last_amount, fixed.amount);
        break;
      case Outcome::free_vowel: EXPECT_EQ(w->last_outcome, wheel_outcome::vowel); break;
      case Outcome::extra_moves: EXPECT_EQ(w->last_outcome, wheel_outcome::extra_moves); break;
      case Outcome::spin_again: EXPECT_EQ(w->last_outcome, wheel_outcome::spin_again); break;
    }
  }
}

// A snapshot of each kind, written into the folder of a player in the city: the next start
// goes straight to the wheel screen with the round as it was, and the phase it held, or (judged,
// tampered) stays in the city.
TEST_F(RoundResume, EachPhaseComesBackAtTheNextStart) {
  RoundSnapshot base;
  base.phrase = "BLAUER WAL";
  base.theme = 0;
  base.category = "Tiere";
  base.subcategory = "im Meer";
  // The L of each word uncovered, where the board puts them.
  const std::optional<BoardPlan> plan = plan_board(base.phrase);
  ASSERT_TRUE(plan.has_value());
  const BoardCells cells = board_cells_of(plan->lines);
  for (int k = 0; k < board_cells; ++k)
    if (cells[static_cast<std::size_t>(k)] == "L") base.uncovered.push_back(k);
  ASSERT_EQ(base.uncovered.size(), 2u);
  base.letters_used = {"L"};
  base.moves_left = 6;
  base.round_money = 700;
  base.charges = 4;
  base.price_paid = 80;

  struct Case {
    const char* name;
    Phase phase;
    std::optional<RoundSnapshot::FixedSpin> spin;
    bool free_vowel = false;
    bool on_wheel = true;
    double moves = 6;
    bool keyboard_for_guess = false;
    double amount = 0;
    bool free_vowel_open = false;
    bool solve_open = false;
    bool tamper = false;
    bool last_chance = false;  // no move left: the solve was counted as a played round when it opened
  };
  const Case cases[] = {
      {"ready to spin", Phase::ready_to_spin, std::nullopt},
      {"a spin that pays 350", Phase::ready_to_spin, RoundSnapshot::FixedSpin{105, 2, Outcome::amount, 350}, false,
       true, 6, true, 350},
      {"choosing a consonant for 500", Phase::choosing_consonant, RoundSnapshot::FixedSpin{15, 4, Outcome::amount, 500},
       false, true, 6, true, 500},
      {"a spin on the free vowel", Phase::ready_to_spin, RoundSnapshot::FixedSpin{45, 6, Outcome::free_vowel, 0}, false,
       true, 6, false, 0, true},
      {"a spin on extra moves", Phase::ready_to_spin, RoundSnapshot::FixedSpin{75, 8, Outcome::extra_moves, 0}, false,
       true, 8},
      {"a spin on spin again", Phase::ready_to_spin, RoundSnapshot::FixedSpin{135, 3, Outcome::spin_again, 0}},
      {"the free vowel open", Phase::buying_vowel, std::nullopt, true, true, 6, false, 0, true},
      {"a purchase open", Phase::buying_vowel, std::nullopt},
      {"solving", Phase::solving, std::nullopt, false, true, 6, false, 0, false, true},
      {"a last-chance solve", Phase::solving, std::nullopt, false, true, 0, false, 0, false, true, false, true},
      {"judged", Phase::judged, std::nullopt, false, false},
      {"tampered", Phase::ready_to_spin, std::nullopt, false, false, 6, false, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(save / "round_snapshot.ini");
    std::filesystem::remove(save / "round_snapshot.ini.bak");
    start();
    const double wheel_money = state().wheel_money, building_money = state().building_money;
    RoundSnapshot s = base;
    s.phase = c.phase;
    s.spin = c.spin;
    s.free_vowel = c.free_vowel;
    s.wheel_level = state().wheel_level;
    s.charges = state().charges;
    if (c.phase == Phase::solving) {
      s.typed_answer = "BA";
      s.countdown_left = 37;
    }
    if (c.last_chance) s.moves_left = 0;
    const double played = state().played_rounds;
    ASSERT_TRUE(write_round_snapshot(*game, s));
    if (c.tamper) {  // more round money, by hand; the good copy goes too
      std::ifstream in(save / "round_snapshot.ini");
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::size_t at = text.find("RoundMoney");
      ASSERT_NE(at, std::string::npos);
      text.replace(text.find("700", at), 3, "900");
      std::ofstream(save / "round_snapshot.ini", std::ios::trunc) << text;
      std::filesystem::remove(save / "round_snapshot.ini.bak");
    }
    start();
    ASSERT_TRUE(until([&] { return !round_resuming(*game); }, 600));
    frames(2);
    EXPECT_EQ(state().wheel_money, wheel_money) << "the price is not charged again";
    EXPECT_EQ(state().building_money, building_money);
    ASSERT_EQ(game->screen() == Screen::wheel, c.on_wheel);
    if (!c.on_wheel) {
      EXPECT_FALSE(std::filesystem::exists(save / "round_snapshot.ini")) << "cleared or set aside";
      if (c.tamper) {
        EXPECT_TRUE(std::filesystem::exists(save / "round_snapshot.ini.bad"));
        EXPECT_TRUE(platform->log_contains("round_snapshot.ini ignored"));
      }
      continue;
    }
    const RoundSnapshot now = round_as_it_stands(*game);
    EXPECT_EQ(now.phrase, base.phrase);
    EXPECT_EQ(now.uncovered, base.uncovered) << "uncovered without paying again";
    EXPECT_EQ(now.letters_used, base.letters_used);
    EXPECT_EQ(now.round_money, base.round_money);
    EXPECT_EQ(now.moves_left, c.moves);
    EXPECT_EQ(state().category_label, base.category);
    const consonant_keyboard* board = game->room.find<consonant_keyboard>();
    EXPECT_EQ(board && board->show_for_guess, c.keyboard_for_guess);
    if (c.keyboard_for_guess) {
      EXPECT_EQ(state().turn.result, c.amount);
    }
    const vowel_keyboard* v = game->room.find<vowel_keyboard>();
    EXPECT_EQ(v && v->free_vowel, c.free_vowel_open);
    EXPECT_EQ(state().turn.solve_open, c.solve_open);
    EXPECT_EQ(state().played_rounds, played) << "a resumed solve is not counted again";
    if (c.solve_open) {
      const std::optional<RoundSnapshot> kept = settled_round(*game);
      ASSERT_TRUE(kept.has_value());
      EXPECT_EQ(kept->typed_answer, "BA");
      EXPECT_EQ(kept->countdown_left, 37);
    }
    EXPECT_TRUE(round_was_resumed(*game));
  }
}

}  // namespace
}  // namespace wt::test
