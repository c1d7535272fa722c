// Whole rounds from the city's wheel button back to the city, played through the game's own
// input only: taps, and the computer keys that tap the letter keys.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text_util.h"
#include "guess/solve_button.h"
#include "round_fixture.h"

namespace wt::test {
namespace {

// Solving at once: the solve button after the wheel's entry, the word typed key by key, OK,
// then the collect button. The round pays its bonus for the moves left, times 1.5, once.
TEST_F(RoundFixture, WinBySolvingAtOnceFromTheCityBackToTheCity) {
  start();
  const double building_money = state().building_money;
  enter_round();
  const double moves = state().moves_left;
  const std::string word = state().round_word;
  ASSERT_FALSE(word.empty());
  // The solve button grows in once the wheel has bounced in; it frees the wheel when grown.
  ASSERT_TRUE(until([&] { return state().turn.lock_wheel == 0; }, 400));
  const solve_button* solve = game->room.find<solve_button>();
  ASSERT_NE(solve, nullptr);
  tap_at(solve->x, solve->y);
  ASSERT_TRUE(until([&] { return state().turn.solve_keyboard_shown == 1 && state().turn.solve_open == 1; }, 200));
  frames(120);  // both keyboards have landed
  for (const std::string& letter : utf8_chars(word)) {
    platform->key(next_frame(), letter);
    frames(4);
  }
  platform->key(next_frame(), "enter");
  ASSERT_TRUE(until([&] { return panel() != nullptr; }, 200)) << "the answer was judged";
  EXPECT_EQ(state().turn.answer, TurnState::Answer::won) << "typed: " << word;
  release_collect();
  ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 3000));
  // No round money: the bonus for the moves left at level 1, times 1.5.
  const double paid = std::round((std::pow(moves, 1.15) * 100 + 10 + 100) / 10) * 10 * 1.5;
  EXPECT_DOUBLE_EQ(state().building_money, building_money + paid);
  EXPECT_EQ(state().moves_left, 10);
  EXPECT_EQ(state().round_money, 0);
  EXPECT_DOUBLE_EQ(reloaded().building_money, building_money + paid) << "saved";
}

// A wrong answer typed at once: the lost panel, nothing paid, the moves back to 10, saved.
TEST_F(RoundFixture, WrongAnswerFromTheCityBackToTheCityPaysNothing) {
  start();
  const double building_money = state().building_money;
  enter_round();
  std::vector<std::string> letters = utf8_chars(state().round_word);
  std::vector<std::string> wrong(letters.rbegin(), letters.rend());
  if (wrong == letters) std::swap(wrong.front(), wrong.back());  // never the answer itself
  if (wrong == letters) GTEST_SKIP() << "a word of one repeated letter";
  ASSERT_TRUE(until([&] { return state().turn.lock_wheel == 0; }, 400));
  const solve_button* solve = game->room.find<solve_button>();
  ASSERT_NE(solve, nullptr);
  tap_at(solve->x, solve->y);
  ASSERT_TRUE(until([&] { return state().turn.solve_keyboard_shown == 1 && state().turn.solve_open == 1; }, 200));
  frames(120);
  for (const std::string& letter : wrong) {
    platform->key(next_frame(), letter);
    frames(4);
  }
  platform->key(next_frame(), "enter");
  ASSERT_TRUE(until([&] { return panel() != nullptr; }, 200));
  EXPECT_EQ(state().turn.answer, TurnState::Answer::lost);
  release_collect();
  ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 3000));
  EXPECT_DOUBLE_EQ(state().building_money, building_money);
  EXPECT_EQ(state().moves_left, 10);
  EXPECT_DOUBLE_EQ(reloaded().building_money, building_money);
}

}  // namespace
}  // namespace wt::test
