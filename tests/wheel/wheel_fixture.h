#pragma once
// A bare game on the headless platform with the shipped art and texts, the tap dispatcher and a
// wheel with the round's objects it calls (the displays, the solve and vowel buttons, the
// keyboards), so a test can swipe it through the platform's input as a player would and see
// what the wheel asked of them.
#include <gtest/gtest.h>

#include "core/screen_cover.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/headless/folder_data.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "platform/headless/headless_platform.h"
#include "support/test_dir.h"
#include "guess/consonant_keyboard.h"
#include "guess/outcome_message.h"
#include "guess/solve_button.h"
#include "guess/turn.h"
#include "round/moves_display.h"
#include "round/round_end.h"
#include "wheel/wheel.h"

namespace wt::test {

// Stands for a popup or dialog of the round's other layers.
class stand_in_cover final : public GameObject {
  WT_KIND(stand_in_cover)
};

struct WheelFixture : ::testing::Test {
  std::filesystem::path root;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  wheel* w = nullptr;
  double solve_button_y = 0;  // where the solve button stood before the wheel placed it

  void SetUp() override { root = fresh_test_dir("wt_wheel"); }
  void TearDown() override {
    game.reset();
    platform.reset();
    std::filesystem::remove_all(root);
  }

  // What the wheel asked of the round's other objects.
  solve_button* solve() const { return game->room.find<solve_button>(); }
  double moved_buttons() const { return solve() ? solve()->y - solve_button_y : 0; }
  bool solve_button_told_to_grow() const { return solve() && solve()->motion == solve_button::Motion::grow; }
  int pulses() const {
    const moves_display* d = game->room.find<moves_display>();
    return d ? d->pulse.bumps : 0;
  }
  bool keyboard_called() const {
    const consonant_keyboard* k = game->room.find<consonant_keyboard>();
    return k && k->show_for_guess;
  }
  // The solve button was pressed (by the wheel's last-chance solve) in some frame since start().
  bool solve_started() const { return solve_seen; }
  bool solve_seen = false;
  void watch() {
    if (solve() && solve()->pressed) solve_seen = true;
  }
  std::vector<const outcome_message*> messages() const {
    std::vector<const outcome_message*> out;
    for (const outcome_message* m : game->room.all<outcome_message>()) out.push_back(m);
    return out;
  }

  Game& start(double room_height = 2560, std::uint64_t seed = 5, bool plain = false, double level = 1) {
    game.reset();
    platform.reset();
    solve_seen = false;
    HeadlessOptions o;
    o.seed = seed;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = root;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    game->room_width = 1440;
    game->room_height = room_height;
    game->draw_enabled = false;
    load_texts(game->state, FolderData({}, o.data_dir));
    game->state.wheel_level = level;
    game->room.create<game_settings>(0, 0);  // the wheel's tick asks its effects switch
    create_tap_dispatcher(*game);
    register_tappable<wheel>(*game);
    // `plain` leaves the wheel alone, as before the round's other objects exist.
    if (!plain) {
      create_round_hud(*game);
      create_round_buttons(*game);
      solve_button_y = solve()->y;
    }
    w = &game->room.create<wheel>(720, room_height / 2);
    if (!plain) create_keyboards(*game);
    return *game;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->frame();
      watch();
    }
  }
  bool run_until(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->frame();
      watch();
    }
    return done();
  }
  // Through the entry; the solve button (when it exists) or this test unlocks the wheel.
  void enter() {
    ASSERT_TRUE(run_until([&] { return !w->entering; }, 100));
    if (solve()) {
      ASSERT_TRUE(run_until([&] { return !w->turn().solve_button_moving && !w->turn().lock_wheel; }, 200));
    } else {
      w->release();
    }
    frames(1);
  }
  std::uint64_t next() const { return platform->polls() + 1; }
  // A touch: press, the finger's path, release; one event per frame from the next frame on.
  void swipe(const std::vector<std::pair<double, double>>& path) {
    std::uint64_t f = next();
    platform->press(f, path.front().first, path.front().second);
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
      InputEvent e;
      e.type = InputEvent::Type::hold;
      e.x = path[i].first, e.y = path[i].second;
      platform->schedule(++f, e);
    }
    platform->release(++f, path.back().first, path.back().second);
    frames(static_cast<int>(path.size()));
  }
  // A popup or dialog of the given kind opens (as its blocker would declare it); destroying the
  // returned object closes it.
  Instance& open_cover(Cover kind) {
    stand_in_cover& c = game->room.create<stand_in_cover>(0, 0);
    cover_with(c, kind);
    return c;
  }
  // Puts the wheel just before a stop at `angle` (as if its force had just run out there).
  void stop_at(double angle) {
    w->wheel_angle = angle;
    w->turn().spinning = true;
    w->force = 0;
  }
  // Runs until the last stop's outcome has run.
  bool settle() {
    return run_until([&] { return !w->turn().spinning && !w->turning_to_middle && w->turn().result != -2; }, 400);
  }
};

}  // namespace wt::test
