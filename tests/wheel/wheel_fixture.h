#pragma once
// A bare game on the headless platform with the shipped art and texts, the tap dispatcher and a
// wheel, so a test can swipe it through the platform's input as a player would.
#include <gtest/gtest.h>

#include "core/screen_cover.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/headless/folder_data.h"
#include "core/game.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "platform/headless/headless_platform.h"
#include "support/test_dir.h"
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
  std::vector<wheel_message> messages;
  int keyboard_calls = 0, solve_calls = 0, pulses = 0, grow_calls = 0;
  double moved_buttons = 0;

  void SetUp() override { root = fresh_test_dir("wt_wheel"); }
  void TearDown() override {
    game.reset();
    platform.reset();
    std::filesystem::remove_all(root);
  }

  // Every seam reports to the fixture; `plain` leaves them empty, as before the other objects exist.
  wheel_links links() {
    wheel_links l;
    l.grow_solve_button = [this](Game&) { ++grow_calls; };
    l.move_buttons = [this](Game&, double dy) { moved_buttons += dy; };
    l.call_consonant_keyboard = [this](Game&) { ++keyboard_calls; };
    l.start_solve = [this](Game&) { ++solve_calls; };
    l.show_message = [this](Game&, const wheel_message& m) { messages.push_back(m); };
    l.pulse_moves_display = [this](Game&) { ++pulses; };
    return l;
  }

  Game& start(double room_height = 2560, std::uint64_t seed = 5, bool plain = false, double level = 1) {
    game.reset();
    platform.reset();
    messages.clear();
    keyboard_calls = solve_calls = pulses = grow_calls = 0;
    moved_buttons = 0;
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
    create_tap_dispatcher(*game);
    register_tappable<wheel>(*game);
    w = &game->room.create<wheel>(720, room_height / 2, plain ? wheel_links{} : links());
    return *game;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame();
  }
  bool run_until(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->frame();
    }
    return done();
  }
  // Through the entry; the stand-in (no solve button) or this test unlocks the wheel.
  void enter() {
    ASSERT_TRUE(run_until([&] { return !w->entering; }, 100));
    w->release();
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
    w->turn.spinning = true;
    w->force = 0;
  }
  // Runs until the last stop's outcome has run.
  bool settle() {
    return run_until([&] { return !w->turn.spinning && !w->turning_to_middle && w->turn.result != -2; }, 400);
  }
};

}  // namespace wt::test
