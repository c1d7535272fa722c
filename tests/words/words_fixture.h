#pragma once
// A game on the headless platform with its own data and save folders, for the word tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"
#include "core/game_settings.h"
#include "support/test_dir.h"

namespace wt::test {

// A distinct text of letters only for a number: "Aab" style words that pass every check.
inline std::string letters_for(int n) {
  std::string out;
  do {
    out += static_cast<char>('a' + n % 26);
    n /= 26;
  } while (n > 0);
  return out;
}

struct WordsFixture : ::testing::Test {
  std::filesystem::path root, data, save;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;

  void SetUp() override {
    root = fresh_test_dir("wt_words");
    data = root / "data";
    save = root / "save";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(save);
  }
  void TearDown() override {
    game.reset();
    platform.reset();
    std::filesystem::remove_all(root);
  }

  // A new run of the game on the same folders (the previous one ends first).
  Game& start(const std::string& language = "de", std::uint64_t seed = 7) {
    game.reset();
    HeadlessOptions o;
    o.language = language;
    o.seed = seed;
    o.data_dir = data;
    o.save_dir = save;
    o.art_dir = default_asset_dir() / "art";
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    game->room.create<game_settings>(0, 0);
    return *game;
  }
  game_settings& settings() { return game->settings_object(); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream out(data / name, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // A word file of `section` with the runs category + 1..count + language; `texts` replaces
  // the generated text of some keys.
  static std::string runs_file(const std::string& section,
                               const std::vector<std::tuple<std::string, std::string, int>>& runs,
                               const std::map<std::string, std::string>& texts = {}) {
    std::string text = "[" + section + "]\n";
    int serial = 0;
    for (const auto& [category, language, count] : runs)
      for (int n = 1; n <= count; ++n) {
        const std::string key = category + std::to_string(n) + language;
        const auto own = texts.find(key);
        const std::string value = own != texts.end() ? own->second : language + letters_for(serial);
        ++serial;
        text += key + "=\"" + value + "\"\n";
      }
    return text;
  }
};

}  // namespace wt::test
