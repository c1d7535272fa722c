// Whole rounds from the city's wheel button back to the city, played through the game's own
// input only: taps, and the computer keys that tap the letter keys.
#include "board/board_layout.h"
#include "guess/typing.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/text_util.h"
#include "guess/consonant_key.h"
#include "guess/vowel_key.h"
#include "guess/vowel_button.h"
#include "round/notice_panel.h"
#include "wheel/wheel.h"
#include "guess/solve_button.h"
#include "round_fixture.h"

namespace wt::test {
namespace {

// A finger on the wheel screen: swipes whenever the wheel takes one, taps the keys the turn
// asks for, and solves at the end. It reads the word, as a test may; the game's state it only
// reads, all it does goes through the game's input.
struct RoundPlayer {
  RoundFixture& f;
  std::set<std::string> tried;
  bool missing = false;  // guess consonants the word does not hold

  TurnState& turn() const { return f.state().turn; }
  bool wheel_free() const {
    const TurnState& t = turn();
    return !t.lock_wheel && t.score_result && t.ready_to_spin && t.letters_in_flight == 0 && !t.spinning &&
           !t.solve_open && !t.vowel_keyboard_open;
  }
  void swipe() {
    const wheel* w = f.game->room.find<wheel>();
    ASSERT_NE(w, nullptr);
    const double y = w->centre_y + 200;
    const std::uint64_t at = f.next_frame();
    f.platform->press(at, 300, y);
    for (int i = 1; i <= 3; ++i) {
      InputEvent hold;
      hold.type = InputEvent::Type::hold;
      hold.x = 300 + 250.0 * i;
      hold.y = y;
      f.platform->schedule(at + static_cast<std::uint64_t>(i), hold);
    }
    f.platform->release(at + 4, 1200, y);
    f.frames(6);
  }
  // A guessed consonant's key stays hidden for the rest of the round.
  bool key_shown(const std::string& c) const {
    for (const consonant_key* k : f.game->room.all<consonant_key>())
      if (k->letter == c) return k->visible;
    return false;
  }
  bool vowel_key_shown(const std::string& v) const {
    for (const vowel_key* k : f.game->room.all<vowel_key>())
      if (k->letter == v) return k->visible;
    return false;
  }
  // The next letter of the word not tried yet among `from`, or "" when none is left.
  std::string next_letter(const std::string& from) {
    for (const std::string& c : utf8_chars(f.state().round_word))
      if (from.find(c) != std::string::npos && !tried.count(c)) return c;
    return {};
  }
  std::string next_miss() {
    const std::string word = f.state().round_word;
    for (char ch : std::string("QXZJVWKYBFGHPMCDLNRST")) {
      const std::string c(1, ch);
      if (word.find(c) == std::string::npos && !tried.count(c)) return c;
    }
    return {};
  }
  // One turn: a swipe, then whatever its outcome asks for, until the wheel is free again.
  void play_turn() {
    ASSERT_TRUE(f.until([&] { return wheel_free(); }, 3000))
        << "the wheel never came free: lock " << turn().lock_wheel << " score " << turn().score_result << " ready "
        << turn().ready_to_spin << " flying " << turn().letters_in_flight << " spin " << turn().spinning << " solve "
        << turn().solve_open << " vowel " << turn().vowel_keyboard_open << " nocons " << turn().no_consonant_lock
        << " moves " << f.state().moves_left << " word " << f.state().round_word;
    swipe();
    for (int i = 0; i < 600 && !wheel_free(); ++i) {
      // A key pressed once the last-chance solve has opened would be typed into it.
      if (turn().solve_open) {
        f.frames(5);
        continue;
      }
      if (!turn().ready_to_spin) {  // the consonant keyboard waits for a guess
        const std::string c = missing ? next_miss() : next_letter("BCDFGHJKLMNPQRSTVWXYZ");
        if (!c.empty()) f.platform->key(f.next_frame(), c);
        f.frames(5);
        if (!c.empty() && !key_shown(c)) tried.insert(c);
        continue;
      }
      if (turn().vowel_keyboard_open) {  // a free vowel
        const std::string v = next_letter("AEIOU");
        if (!v.empty()) f.platform->key(f.next_frame(), v);
        f.frames(5);
        if (!v.empty() && !vowel_key_shown(v)) tried.insert(v);
        continue;
      }
      f.frames(5);
    }
  }
  // Opens the solve and types `answer` (the word when empty).
  void solve(const std::vector<std::string>& answer = {}) {
    ASSERT_TRUE(f.until([&] { return wheel_free(); }, 3000));
    const solve_button* solve = f.game->room.find<solve_button>();
    ASSERT_NE(solve, nullptr);
    f.tap_at(solve->x, solve->y);
    type_word(answer);
  }
  void type_word(const std::vector<std::string>& answer = {}) {
    ASSERT_TRUE(f.until([&] { return turn().solve_keyboard_shown && turn().solve_open; }, 200));
    f.frames(120);  // both keyboards have landed
    for (const std::string& letter : answer.empty() ? utf8_chars(f.state().round_word) : answer) {
      f.platform->key(f.next_frame(), letter);
      f.frames(4);
    }
  }
};

// Guessing turn after turn needs a word with consonants left after the first has paid, or the
// no-consonant notice ends the guessing: a fresh start with the first seed whose first word
// holds at least `consonants` different ones (which word a seed draws is the game's business).
// The building money the start had.
double enter_round_with_consonants(RoundFixture& f, std::size_t consonants) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    f.game.reset();
    f.platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(f.save, ec);
    std::filesystem::create_directories(f.save, ec);
    f.start([&](HeadlessOptions& o) { o.seed = seed; });
    const double building_money = f.state().building_money;
    f.enter_round();
    std::set<std::string> found;
    for (const std::string& c : utf8_chars(f.state().round_word))
      if (std::string("BCDFGHJKLMNPQRSTVWXYZ").find(c) != std::string::npos) found.insert(c);
    if (found.size() >= consonants) return building_money;
  }
  ADD_FAILURE() << "no seed of 1 to 20 draws a first word with " << consonants << " consonants";
  return 0;
}

// Solving at once: the solve button after the wheel's entry, the word typed key by key, OK,
// then the collect button. The round pays its bonus for the moves left, times 1.5, once.
TEST_F(RoundFixture, WinBySolvingAtOnceFromTheCityBackToTheCity) {
  start();
  const double building_money = state().building_money;
  enter_round();
  const double moves = state().moves_left;
  const std::string word = state().round_word;
  ASSERT_FALSE(word.empty());
  // The solve button grows in once the wheel has bounced in, and frees the wheel when grown.
  RoundPlayer player{*this, {}};
  player.solve();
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
  RoundPlayer player{*this, {}};
  player.solve(wrong);
  platform->key(next_frame(), "enter");
  ASSERT_TRUE(until([&] { return panel() != nullptr; }, 200));
  EXPECT_EQ(state().turn.answer, TurnState::Answer::lost);
  release_collect();
  ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 3000));
  EXPECT_DOUBLE_EQ(state().building_money, building_money);
  EXPECT_EQ(state().moves_left, 10);
  EXPECT_DOUBLE_EQ(reloaded().building_money, building_money);
}

// Guessing with moves left: turns of swipes and consonants until the word holds no hidden
// consonant or three turns have paid, then the solve; the round pays its money and the bonus
// for the moves left, times 1.5.
TEST_F(RoundFixture, WinByGuessingWithMovesLeftFromTheCityBackToTheCity) {
  const double building_money = enter_round_with_consonants(*this, 4);
  RoundPlayer player{*this, {}};
  for (int turn = 0; turn < 12 && state().moves_left > 1 && state().round_money < 300; ++turn) player.play_turn();
  ASSERT_GT(state().moves_left, 0);
  player.solve();
  const double round_money = state().round_money, moves = state().moves_left;
  platform->key(next_frame(), "enter");
  ASSERT_TRUE(until([&] { return panel() != nullptr; }, 200));
  ASSERT_EQ(state().turn.answer, TurnState::Answer::won);
  release_collect();
  ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 4000));
  const double bonus = std::round((std::pow(moves, 1.15) * 100 + 10 + 100) / 10) * 10;
  EXPECT_DOUBLE_EQ(state().building_money, building_money + (round_money + bonus) * 1.5)
      << "round money " << round_money << ", moves " << moves;
  EXPECT_DOUBLE_EQ(reloaded().building_money, state().building_money);
}

// A win on the last move: a consonant that pays, then misses until the moves run out and the
// solve opens by itself; the word typed there pays the round money times 1.5, no bonus.
TEST_F(RoundFixture, WinOnTheLastMoveHasNoBonus) {
  const double building_money = enter_round_with_consonants(*this, 4);
  RoundPlayer player{*this, {}};
  for (int turn = 0; turn < 12 && state().round_money == 0 && state().moves_left > 1; ++turn) player.play_turn();
  ASSERT_GT(state().round_money, 0) << "a consonant paid";
  player.missing = true;
  for (int turn = 0; turn < 30 && state().moves_left > 0; ++turn) player.play_turn();
  ASSERT_EQ(state().moves_left, 0);
  ASSERT_TRUE(until([&] { return state().turn.solve_open; }, 2000)) << "the last-chance solve opens by itself";
  player.type_word();
  const double round_money = state().round_money;
  platform->key(next_frame(), "enter");
  ASSERT_TRUE(until([&] { return panel() != nullptr; }, 200)) << typed_answer(*game) << " for " << state().round_word;
  ASSERT_EQ(state().turn.answer, TurnState::Answer::won);
  release_collect();
  ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 4000));
  EXPECT_DOUBLE_EQ(state().building_money, building_money + round_money * 1.5);
  EXPECT_EQ(state().moves_left, 10);
}

// Three rounds that each run out of moves: the third opening of the last-chance solve shows the
// charges button and its explanation once; a charge then breaks the solve off, gives a move
// and frees the wheel for a spin.
TEST_F(RoundFixture, ThirdSolveWithoutMovesShowsTheChargesOnceAndAChargeBreaksTheSolveOff) {
  start();
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    enter_round();
    RoundPlayer player{*this, {}};
    player.missing = true;
    for (int turn = 0; turn < 30 && state().moves_left > 0; ++turn) player.play_turn();
    ASSERT_TRUE(until([&] { return state().turn.solve_open; }, 2000)) << "the last-chance solve";
    if (round < 3) {
      EXPECT_FALSE(notice_open(*game, notice_purpose::first_charges));
      player.type_word();
      platform->key(next_frame(), "enter");
      ASSERT_TRUE(until([&] { return panel() != nullptr; }, 200));
      release_collect();
      ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 4000));
      continue;
    }
    // The third: the button and its panel, which one release over its Ok closes.
    ASSERT_TRUE(until([&] { return notice_open(*game, notice_purpose::first_charges); }, 10));
    EXPECT_EQ(state().played_rounds, 4);
    const notice_ok_button* ok = game->room.find<notice_ok_button>();
    ASSERT_NE(ok, nullptr);
    release_at(ok->x, ok->y);
    EXPECT_FALSE(notice_open(*game, notice_purpose::first_charges));
    frames(30);
    EXPECT_FALSE(notice_open(*game, notice_purpose::first_charges)) << "once";
    const double charges_before = state().charges;
    ASSERT_TRUE(charges());
    tap(charges());
    EXPECT_EQ(state().charges, charges_before - 1);
    EXPECT_EQ(state().moves_left, 1);
    ASSERT_TRUE(until([&] { return player.wheel_free(); }, 600)) << "the solve is broken off and the wheel is free";
    EXPECT_FALSE(state().turn.solve_open);
  }
}

// Guessing every consonant of the word with moves left: the no-consonant notice, closed by
// its Ok; a vowel bought afterwards reveals more without completing the word, and the notice
// comes back. The wheel takes no swipe meanwhile.
TEST_F(RoundFixture, NoConsonantNoticeComesBackAfterALaterReveal) {
  start();
  enter_round();
  // A word of our own, not the draw's: five consonant tiles that pay, and five vowels, so that two
  // are left to buy whatever free vowels the wheel gives.
  ASSERT_TRUE(lay_out_word(*game, "EIN AUTO SALON"));
  frames(1);
  RoundPlayer player{*this, {}};
  for (int turn = 0; turn < 20 && !state().turn.no_consonant_lock && state().moves_left > 1; ++turn) player.play_turn();
  ASSERT_TRUE(state().turn.no_consonant_lock) << state().round_word;
  ASSERT_TRUE(until([&] { return notice_open(*game, notice_purpose::no_consonant); }, 300));
  const auto close_notice = [&] {
    const notice_ok_button* ok = game->room.find<notice_ok_button>();
    ASSERT_NE(ok, nullptr);
    release_at(ok->x, ok->y);
    ASSERT_FALSE(notice_open(*game, notice_purpose::no_consonant));
  };
  close_notice();
  // Two different hidden vowels are needed: the first reveal must leave the word incomplete.
  std::set<std::string> hidden;
  for (const std::string& c : utf8_chars(state().round_word))
    if (std::string("AEIOU").find(c) != std::string::npos && !player.tried.count(c)) hidden.insert(c);
  ASSERT_GE(hidden.size(), 2u) << "the word leaves fewer than two vowels to buy";
  state().round_money = std::max(state().round_money, state().vowel_price);  // enough for one vowel
  const vowel_button* buy = game->room.find<vowel_button>();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(until([&] { return buy->active; }, 300));
  tap_at(buy->x, buy->y);
  ASSERT_TRUE(until([&] { return state().turn.vowel_keyboard_open; }, 200));
  frames(120);
  platform->key(next_frame(), *hidden.begin());
  ASSERT_TRUE(until([&] { return notice_open(*game, notice_purpose::no_consonant); }, 1500))
      << "the notice comes back after the vowel's reveal";
  close_notice();
  EXPECT_TRUE(state().turn.no_consonant_lock) << "the lock stays for the round";
}

}  // namespace
}  // namespace wt::test
