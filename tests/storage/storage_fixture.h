#pragma once
// A game on the headless platform with its own save folder, for the save file and store tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/start_button.h"
#include "city/tutorial_panel.h"
#include "engine/files.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"
#include "core/game_state.h"
#include "core/game_settings.h"
#include "support/test_dir.h"

namespace wt::test {

// The whole game on `p`, through the start screen (and a first start's tutorial) into the city.
inline std::unique_ptr<Game> run_to_city(HeadlessPlatform& p) {
  auto g = make_game(p);
  g->start(Screen::startup);
  g->frame();
  g->frame();
  if (const start_button* s = g->room.find<start_button>()) {
    p.tap(p.polls() + 1, s->x, s->y);
    for (int i = 0; i < 3; ++i) g->frame();
  }
  if (g->room.exists<tutorial_panel>()) {
    p.tap(p.polls() + 1, g->room_width / 2, g->room_height / 2);
    for (int i = 0; i < 3; ++i) g->frame();
  }
  return g;
}

struct StorageFixture : ::testing::Test {
  std::filesystem::path save;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;

  void SetUp() override { save = fresh_test_dir("wt_storage"); }
  void TearDown() override {
    game.reset();
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(save, ec);
  }

  // A new run of the game on the same save folder, as the city's entry finds it: game_settings
  // exists and the new-player values are set.
  Game& start(double datetime = 42434.5) {
    game.reset();
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save;
    o.start_datetime = datetime;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    game->room.create<game_settings>(0, 0);
    set_new_player_values(game->state);
    return *game;
  }
  GameState& state() { return game->state; }
  game_settings& settings() { return game->settings_object(); }
  std::filesystem::path file(const std::string& name) const { return save / name; }

  IniFile save_file() const {
    auto ini = Files::read_ini(file("player_data.ini"));
    EXPECT_TRUE(ini) << "player_data.ini is not readable";
    return ini.value_or(IniFile{});
  }
  // A hand edit of player_data.ini, as a player with a text editor would make it.
  void edit_save(const std::string& section, const std::string& key, const std::string& value) {
    IniFile ini = save_file();
    ini.set(section, key, value);
    ASSERT_TRUE(Files::write_ini(file("player_data.ini"), ini));
  }
  bool logged(std::string_view needle) const { return platform->log_contains(needle); }
};

}  // namespace wt::test
