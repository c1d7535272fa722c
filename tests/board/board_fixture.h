/*
 * Gives each test an empty data folder and save folder of its own, then builds a game there that
 * reads only its art and settings from the shipped assets. Word files go in through write_data;
 * tiles and board_row turn the laid-out board into text rows to compare.
 */
#pragma once
// A bare game on the headless platform with the shipped art, for the board's tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"
#include "support/test_dir.h"

namespace wt::test {

struct BoardFixture : ::testing::Test {
  std::filesystem::path root;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;

  void SetUp() override {
    root = fresh_test_dir("wt_board");
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "save");
  }
  void TearDown() override {
    // The game is built on a reference to the platform, so it has to go first.
    game.reset();
    platform.reset();
    std::filesystem::remove_all(root);
  }

  // Callable repeatedly in one test: the folders stay, but tile pointers from the previous game
  // dangle.
  Game& start(std::uint64_t seed = 11) {
    game.reset();
    HeadlessOptions o;
    o.seed = seed;
    o.language = "de";
    o.data_dir = root / "data";
    o.save_dir = root / "save";
    o.art_dir = default_asset_dir() / "art";
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    return *game;
  }

  void write_data(const std::string& name, const std::string& text) {
    std::ofstream out(root / "data" / name, std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::vector<letter_tile*> tiles() const {
    std::vector<letter_tile*> out;
    // Keeps board order; an id whose tile is gone gives a null entry.
    for (InstanceId id : game->state.board_tiles) out.push_back(game->room.get<letter_tile>(id));
    return out;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame();
  }
};

// Row r (0..3) of the board as 14 cells, "." for a blank tile.
inline std::string board_row(const std::vector<letter_tile*>& tiles, int r) {
  std::string out;
  for (int c = 0; c < board_columns; ++c) {
    // Row 1, column 5 is index 1 * 14 + 5 = 19; at() throws if the board is short.
    const letter_tile* t = tiles.at(static_cast<std::size_t>(r * board_columns + c));
    out += t->blank ? "." : t->letter;
  }
  return out;
}

}  // namespace wt::test
