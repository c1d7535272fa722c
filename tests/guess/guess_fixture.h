#pragma once
// A whole game on the headless platform, on the wheel screen with a board of our choosing. The
// wheel's side of a turn is played by a stand-in that does what the wheel does at its moments
// and calls the guessing side's entry points (guess/turn.h) exactly there; the player's side
// is played by presses at the keys' drawn positions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/app.h"
#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "guess/answer_button.h"
#include "guess/shared.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/delete_button.h"
#include "guess/dropping_letter.h"
#include "guess/flying_letter.h"
#include "guess/outcome_message.h"
#include "guess/solve_button.h"
#include "guess/solve_cancel_button.h"
#include "guess/solve_countdown.h"
#include "guess/turn.h"
#include "wheel/wheel.h"
#include "guess/vowel_button.h"
#include "guess/vowel_cancel_button.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "platform/headless/headless_platform.h"
#include "round/moves_display.h"
#include "round/notice_panel.h"
#include "round/result_panel.h"
#include "round/round_end.h"
#include "round/round_money_display.h"
#include "support/test_dir.h"

namespace wt::test {

struct GuessFixture : ::testing::Test {
  std::filesystem::path save;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  // What the round end showed of the turn, gathered after every frame: the no-consonant notices
  // and the result panels opened.
  std::set<InstanceId> no_consonant_notices, result_panels;

  void TearDown() override {
    game.reset();
    platform.reset();
    if (!save.empty()) std::filesystem::remove_all(save);
  }

  // The wheel screen of a fresh game with `word` on the board.
  void start(const std::string& word, const std::string& language = "en", int w = 1080, int h = 1920) {
    save = fresh_test_dir("wt_guess");
    HeadlessOptions o;
    o.data_dir = std::filesystem::path(WT_ASSET_DIR) / "data";
    o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
    o.save_dir = save;
    o.language = language;
    o.width = w;
    o.height = h;
    o.os = OsType::android;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = make_game(*platform);
    game->start(Screen::startup);
    frames(2);
    game->goto_screen(Screen::wheel);
    for (int i = 0; i < 5 && game->screen() != Screen::wheel; ++i) frames(1);
    ASSERT_EQ(game->screen(), Screen::wheel);
    // The stand-in below plays the wheel's side of each turn; the real wheel would play its own.
    if (wheel* real = game->room.find<wheel>()) real->destroy();
    for (letter_tile* t : board_tiles(*game)) t->destroy();
    game->state.board_tiles.clear();
    frames(1);
    ASSERT_TRUE(lay_out_word(*game, word));
    no_consonant_notices.clear();
    result_panels.clear();
    money_bumps_before = game->room.find<round_money_display>()->pulse.bumps;
    moves_bumps_before = game->room.find<moves_display>()->pulse.bumps;
  }

  // The round-money and moves displays' bumps since start().
  int money_bumps() const { return game->room.find<round_money_display>()->pulse.bumps - money_bumps_before; }
  int moves_bumps() const { return game->room.find<moves_display>()->pulse.bumps - moves_bumps_before; }
  int no_consonant_dialogs() const { return static_cast<int>(no_consonant_notices.size()); }
  int results() const { return static_cast<int>(result_panels.size()); }
  bool won() const { return game->state.turn.answer == TurnState::Answer::won; }
  // Runs until `done`; a no-consonant notice that opens on the way (it holds the flights) is
  // closed as the player closes it.
  bool run_until_closing_notices(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (no_consonant_dialog_open(*game)) close_notice();
      else frames(1);
    }
    return done();
  }
  // Closes the topmost notice as the player does, with its OK button.
  void close_notice() {
    notice_ok_button* ok = game->room.find<notice_ok_button>();
    ASSERT_NE(ok, nullptr);
    tap_at(ok->x, ok->y);
  }
  void watch() {
    for (const notice_panel* p : game->room.all<notice_panel>())
      if (p->purpose == notice_purpose::no_consonant) no_consonant_notices.insert(p->id());
    for (const result_panel* p : game->room.all<result_panel>()) result_panels.insert(p->id());
  }
  int money_bumps_before = 0, moves_bumps_before = 0;

  GameState& state() { return game->state; }
  TurnState& turn() { return game->state.turn; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->frame();
      watch();
    }
  }
  // Frames until `done` holds, at most `limit`; false when it never did.
  bool run_until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->frame();
      watch();
    }
    return done();
  }
  std::uint64_t next_frame() const { return platform->polls() + 1; }

  // A finger on the screen: pressed in the next frame, released in the one after.
  void tap_at(double x, double y) {
    const std::uint64_t f = next_frame();
    platform->press(f, x, y);
    platform->release(f + 1, x, y);
    frames(2);
  }
  void press_key(const std::string& name) {
    platform->key(next_frame(), name);
    frames(2);
  }
  template <class K>
  K* key(const std::string& letter) {
    for (K* k : game->room.all<K>())
      if (k->letter == letter) return k;
    return nullptr;
  }
  void tap_consonant(const std::string& letter) {
    consonant_key* k = key<consonant_key>(letter);
    ASSERT_NE(k, nullptr) << letter;
    tap_at(k->x, k->y);
  }
  void tap_vowel(const std::string& letter) {
    vowel_key* k = key<vowel_key>(letter);
    ASSERT_NE(k, nullptr) << letter;
    tap_at(k->x, k->y);
  }
  template <class T>
  void tap_object() {
    T* o = game->room.find<T>();
    ASSERT_NE(o, nullptr);
    tap_at(o->x, o->y);
  }
  template <class T>
  void tap_object_by_box() {
    T* o = game->room.find<T>();
    ASSERT_NE(o, nullptr);
    const auto b = o->collision_box();
    ASSERT_TRUE(b.has_value());
    tap_at((b->left + b->right) / 2, (b->top + b->bottom) / 2);
  }

  // --- The stand-in wheel ---
  // The entry motion ends: the solve button grows in and unlocks the wheel.
  void wheel_entry() {
    wheel_entry_finished(*game);
    ASSERT_TRUE(run_until([&] { return !turn().lock_wheel; }));
  }
  bool ready() const {
    const TurnState& t = game->state.turn;
    return !t.lock_wheel && t.score_result && t.ready_to_spin && t.letters_in_flight == 0 &&
           !wheel_refuses_press(t, game->state.moves_left, {}) && !wheel_update_blocked(t, {});
  }
  // A swipe, the spin and the stop, as the wheel plays them.
  void spin_and_stop() {
    ASSERT_FALSE(wheel_refuses_press(turn(), state().moves_left, {}));
    ASSERT_FALSE(wheel_refuses_release(turn(), {}));
    state().moves_left -= 1;
    turn().spinning = true;
    for (int i = 0; i < 10; ++i) {
      wheel_turning(*game);
      frames(1);
    }
    turn().spinning = false;
    turn().score_result = false;
    turn().lock_wheel = true;
    turn().outcome_pending = true;
    turn().result = -2;
    frames(20);  // the final turn to the segment's middle
  }
  // A stop on an amount: 30 frames later the consonant keyboard is called; it has landed when
  // its keys rest.
  void spin_to_amount(double amount) {
    spin_and_stop();
    turn().result = amount;
    frames(30);
    call_consonant_keyboard(*game, amount, Color{0, 145, 64});
    ASSERT_TRUE(run_until([&] { return key<consonant_key>("Z")->active == 1; }));
  }
  // The vowel segment: a free vowel when one can be revealed, else the wheel frees itself.
  bool spin_to_vowel() {
    spin_and_stop();
    const bool offered = offer_free_vowel(*game);
    if (!offered) free_wheel(*game);
    return offered;
  }
  vowel_key* any_vowel_key() { return game->room.find<vowel_key>(); }
  // The player buys `letter` through the vowel button, once the button has grown in.
  void buy_vowel(const std::string& letter) {
    vowel_button* button = game->room.find<vowel_button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(run_until([&] { return button->active; }));
    tap_object<vowel_button>();
    ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
    tap_vowel(letter);
  }
  bool vowel_keys_resting() {
    for (vowel_key* k : game->room.all<vowel_key>())
      if (k->visible && k->active) return true;
    return false;
  }
  int tiles_uncovered() {
    int n = 0;
    for (letter_tile* t : board_tiles(*game))
      if (!t->blank && t->uncovered) ++n;
    return n;
  }
};

}  // namespace wt::test
