#pragma once
// The whole game on the headless platform with the shipped data and a fresh save folder: the
// city, a round entered through the wheel button, and the round's end driven the way the
// answer check and the wheel drive it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/start_button.h"
#include "city/tutorial_panel.h"
#include "app/app.h"
#include "city/wheel_button.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "engine/easing.h"
#include "platform/headless/headless_platform.h"
#include "round/charges_button.h"
#include "round/collect_button.h"
#include "round/leave_button.h"
#include "round/leave_dialog.h"
#include "round/notice_panel.h"
#include "round/result_panel.h"
#include "round/round_end.h"
#include "storage/save_file.h"
#include "support/test_dir.h"

namespace wt::test {

struct RoundFixture : ::testing::Test {
  std::filesystem::path save;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;

  void SetUp() override { save = fresh_test_dir("wt_round"); }
  void TearDown() override {
    game.reset();
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(save, ec);
  }

  // A run of the game on the test's save folder, standing in the city.
  Game& start(std::function<void(HeadlessOptions&)> tweak = {}) {
    game.reset();
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save;
    if (tweak) tweak(o);
    platform = std::make_unique<HeadlessPlatform>(o);
    game = make_game(*platform);
    game->start(Screen::startup);
    frames(2);
    EXPECT_EQ(game->screen(), Screen::city);
    // The start screen of every run, and a first start's tutorial, are tapped away.
    if (const start_button* s = game->room.find<start_button>()) {
      const double x = s->x, y = s->y;
      tap_at(x, y);
    }
    if (game->room.exists<tutorial_panel>()) tap_at(game->room_width / 2, game->room_height / 2);
    return *game;
  }
  GameState& state() { return game->state; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame();
  }
  std::uint64_t next_frame() const { return platform->polls() + 1; }
  // Runs frames until `done` holds; false after `limit` frames without it.
  bool until(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->frame();
    }
    return done();
  }

  // Press and release over two frames, then one more frame.
  void tap_at(double x, double y) {
    platform->tap(next_frame(), x, y);
    frames(3);
  }
  void release_at(double x, double y) {
    platform->release(next_frame(), x, y);
    frames(2);
  }
  template <class T>
  void tap(const T* obj) {
    ASSERT_NE(obj, nullptr);
    tap_at(obj->x, obj->y);
  }

  // From the city through the wheel button onto the wheel screen, with the board laid out.
  void enter_round() {
    const wheel_button* b = game->room.find<wheel_button>();
    ASSERT_NE(b, nullptr);
    tap_at(b->x, b->y);
    ASSERT_TRUE(until([&] { return game->screen() == Screen::wheel; }, 10));
    frames(1);
    ASSERT_EQ(state().board_tiles.size(), 56u);
  }

  // Gives the round up through the leave dialog, back to the city.
  void leave_round() {
    tap(leave());
    const leave_dialog_button* yes = nullptr;
    for (const leave_dialog_button* b : game->room.all<leave_dialog_button>())
      if (b->confirm) yes = b;
    tap(yes);  // the screen changes under it: nothing of the dialog is touched afterwards
    ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 10));
    frames(1);
  }

  // The round as guessing would have left it, then the answer check's verdict.
  void judge(bool won, double round_money, double moves, double level = 1) {
    state().round_money = round_money;
    state().moves_left = moves;
    state().wheel_level = level;
    answer_judged(*game, won);
  }

  result_panel* panel() const { return game->room.find<result_panel>(); }
  collect_button* collect() const { return game->room.find<collect_button>(); }
  charges_button* charges() const { return game->room.find<charges_button>(); }
  leave_button* leave() const { return game->room.find<leave_button>(); }

  // Waits for the panel to rest and releases over its collect button.
  void release_collect() {
    ASSERT_TRUE(until([&] { return panel() && panel()->phase == result_panel::Phase::resting; }, 200));
    ASSERT_NE(collect(), nullptr);
    release_at(collect()->x, collect()->y);
  }

  // The values a fresh run of the game loads from the save folder.
  GameState reloaded() {
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save;
    HeadlessPlatform p(o);
    auto g = make_game(p);
    g->start(Screen::startup);
    g->frame();
    g->frame();
    return g->state;
  }
  bool drawn_text(std::string_view s) const { return platform->recorder.has_text(s); }
};

}  // namespace wt::test
