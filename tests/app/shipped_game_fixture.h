// A game on the headless platform with the shipped data and a fresh save folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/start_button.h"
#include "city/tutorial_panel.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"

namespace wt::test {

inline std::filesystem::path asset_dir() { return std::filesystem::path(WT_ASSET_DIR); }

// A folder under the system's temporary folder, removed again with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("wt_shell_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

inline HeadlessOptions shipped_options(const std::filesystem::path& save_dir) {
  HeadlessOptions o;
  o.data_dir = asset_dir() / "data";
  o.art_dir = asset_dir() / "art";
  o.save_dir = save_dir;
  return o;
}

// The whole game, started on the start-up screen (its start-up has run; the city screen is
// entered at the end of the first frame).
struct Run {
  TempDir save;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  explicit Run(std::function<void(HeadlessOptions&)> tweak = {}) {
    HeadlessOptions o = shipped_options(save.path);
    if (tweak) tweak(o);
    platform = std::make_unique<HeadlessPlatform>(o);
    game = make_game(*platform);
    game->start(Screen::startup);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame();
  }
  // Taps away what covers the city on the first entry of a run: the start screen's button,
  // then the tutorial of a first start.
  void pass_start_screen() {
    if (const start_button* start = game->room.find<start_button>()) {
      platform->tap(game->frame_number() + 1, start->x, start->y);
      frames(3);
    }
    if (game->room.exists<tutorial_panel>()) {
      platform->tap(game->frame_number() + 1, game->room_width / 2, game->room_height / 2);
      frames(3);
    }
  }
  int count_log(std::string_view needle) const {
    int n = 0;
    for (const auto& l : platform->log_lines)
      if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace wt::test
