/*
 * Gives the city tests a running game whose saved levels, money and conditions each test picks.
 * SetUp makes private data and save folders; start() then builds the platform, the game and a
 * screen starter, and the starter fills the saved-building map and creates the city from it. Input
 * is scheduled on the platform by poll number and takes effect when step() runs frames. After
 * that, tests read the room's objects, the saved files or the drawn frame.
 */
#pragma once
// A city screen on the headless platform, built the way the city's entry builds it, with the
// shipped art manifest and texts and a conditions.ini of the test's choice.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "city/buy_button.h"
#include "city/detail_panel.h"
#include "city/panel_close_button.h"
#include "city/building.h"
#include "city/city_setup.h"
#include "city/wheel_button.h"
#include "app/tap_registry.h"
#include "city/wheel_button.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "core/round_price.h"

namespace wt::test {

namespace fs = std::filesystem;

// The process id keeps parallel test runs apart and the counter keeps calls within one process
// apart. A leftover folder of the same name is emptied first, so no old save can leak into a test.
inline fs::path fresh_dir(const std::string& tag) {
  static std::atomic<int> n{0};
  fs::path d =
      fs::temp_directory_path() / ("wt_city_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Twelve keys of one conditions.ini section, all "0" except the given ones.
inline std::string section_text(const std::string& name, std::initializer_list<std::pair<const char*, int>> needs) {
  // The order is that of the building types 0 to 11.
  static const char* keys[12] = {"Zoo",   "Kino",           "Restaurant", "Bibliothek", "Sportplatz", "Bahnhof",
                                 "Disko", "Musikgeschaeft", "Friseur",    "Wohnhaus",   "Gaertnerei", "Moebelhaus"};
  std::string s = "[" + name + "]\n";
  for (const char* k : keys) {
    // A key not named in `needs` stays 0, and if one is named twice the later value wins. A name
    // that matches none of the twelve keys is ignored without a message.
    int v = 0;
    for (const auto& [nk, nv] : needs)
      if (std::string(nk) == k) v = nv;
    s += std::string(k) + "=" + std::to_string(v) + "\n";
  }
  return s;
}

class CityFixture : public ::testing::Test {
 protected:
  fs::path data_dir, save_dir;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;

  void SetUp() override {
    data_dir = fresh_dir("data");
    save_dir = fresh_dir("save");
    // A private copy, so that write_conditions() can replace it without touching the shipped file.
    fs::copy_file(default_asset_dir() / "data" / "conditions.ini", data_dir / "conditions.ini");
  }
  void TearDown() override {
    // The game was built on *platform, so it is destroyed before the platform, and the folders go
    // last.
    game.reset();
    platform.reset();
    fs::remove_all(data_dir);
    fs::remove_all(save_dir);
  }

  // Replaces the whole file, so sections not in `text` are gone. Tests call it ahead of start(),
  // before the city is built.
  void write_conditions(const std::string& text) {
    std::ofstream(data_dir / "conditions.ini", std::ios::trunc) << text;
  }

  // Owned flags and levels as the save file would give them; `levels[i]` 0 = not owned.
  void start(std::array<int, 12> levels = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, double building_money = 0,
             double wheel_money = 300) {
    HeadlessOptions o;
    o.data_dir = data_dir;
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save_dir;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    // The expected y positions in the tests rest on this height: the panel's resting place is 2560
    // / 2 = 1280.
    game->room_height = 2560;
    load_texts(game->state, FolderData({}, default_asset_dir() / "data"));
    // Captured by value because the starter outlives the arguments of this call. For screens other
    // than the city it builds nothing, so after a wheel tap the tests see the screen change but no
    // wheel objects made here.
    game->set_screen_starter([this, levels, building_money, wheel_money](Game& g, Screen s) {
      if (s != Screen::city) return;
      if (!g.room.exists<game_settings>()) g.room.create<game_settings>(0, 0);
      create_tap_dispatcher(g);
      register_tappable_kinds(g);
      g.state.building_money = building_money;
      g.state.wheel_money = g.state.wheel_money_shown = wheel_money;
      g.state.saved_buildings.clear();
      for (int i = 0; i < 12; ++i) {
        // Flags are keyed by type from 0, levels from 1: type 3 uses "3" and "lvl_b4". A building
        // that is not owned still gets a saved level of 1.
        g.state.saved_buildings[std::to_string(i)] = levels[i] > 0 ? "1" : "0";
        g.state.saved_buildings["lvl_b" + std::to_string(i + 1)] = std::to_string(levels[i] > 0 ? levels[i] : 1);
      }
      create_footer(g);
      set_round_price(g, g.state.wheel_level);
      create_buildings(g);
    });
    game->start(Screen::city);
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) game->frame();
  }
  // Input is filed under the number of a platform poll, and polls() + 1 is the one the next frame
  // makes. Use next_frame() + 1 for a release scheduled together with its press.
  std::uint64_t next_frame() const { return platform->polls() + 1; }

  // The city list holds handles in type order, looked up in the room on each call. Once the wheel
  // screen is entered the list is empty and at() throws.
  building& building_at(int type) {
    building* b = game->room.get<building>(game->state.city_buildings.at(type));
    EXPECT_NE(b, nullptr);
    return *b;
  }
  wheel_button& footer_wheel_button() { return *game->room.find<wheel_button>(); }
  detail_panel* panel() { return game->room.find<detail_panel>(); }
  buy_button* action() { return game->room.find<buy_button>(); }

  // Press and release at a point over two frames, then let `after` frames pass.
  void tap_at(double x, double y, int after = 1) {
    // With `after` at 0 the call returns right after the frame that handles the release.
    platform->tap(next_frame(), x, y);
    step(2 + after);
  }
  // Opens the panel of a building and waits until it has slid in and its button is live.
  void open_panel(int type) {
    building& b = building_at(type);
    tap_at(b.centre_x(), b.centre_y(), 0);
    ASSERT_NE(panel(), nullptr) << "tapping the building opens its panel";
    // An ASSERT in a helper ends the helper alone; the calling test carries on.
    step(60);
  }
  void press_action() {
    buy_button* a = action();
    ASSERT_NE(a, nullptr);
    tap_at(a->x, a->y, 1);
  }
  // The recorder holds the latest frame and not a history, so a step() has to run between a change
  // and the check of its drawing.
  const RecordingCanvas& drawn() const { return platform->recorder; }
};

}  // namespace wt::test
