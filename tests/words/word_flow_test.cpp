// The word data across starts of the whole game: stores built only on a first start, lists
// carried over a pause and a restart by words.ini.
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "app/app.h"
#include "core/game_settings.h"
#include "words/word_stores.h"
#include "words_fixture.h"

namespace wt::test {
namespace {

struct WordFlow : WordsFixture {
  void SetUp() override {
    WordsFixture::SetUp();
    std::filesystem::copy(default_asset_dir() / "data", data, std::filesystem::copy_options::recursive);
  }
  // A whole run of the game from its start, `frames` frames long.
  Game& run(int frames, const std::string& language = "de") {
    game.reset();
    HeadlessOptions o;
    o.language = language;
    o.data_dir = data;
    o.save_dir = save;
    o.art_dir = default_asset_dir() / "art";
    platform = std::make_unique<HeadlessPlatform>(o);
    game = make_game(*platform);
    game->draw_enabled = false;
    game->start(Screen::startup);
    for (int i = 0; i < frames; ++i) game->frame();
    return *game;
  }
};

TEST_F(WordFlow, StoresAreBuiltOnTheFirstStartOnly) {
  write("zoo.ini", "[Zoo]\ntier1de=Erster Start\n");
  run(5);
  ASSERT_TRUE(Files::exists(save / "player_data.ini"));
  const auto first = read_file(save / "zoo_hash.ini");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ((*load_theme_store(*game, 0))["tier1de"], "Erster Start");
  EXPECT_TRUE(Files::exists(data / "zoo.ini"));

  // A second start finds the save file: the stores stay byte for byte as they were.
  write("zoo.ini", "[Zoo]\ntier1de=Zweiter Start\n");
  run(5);
  EXPECT_EQ(read_file(save / "zoo_hash.ini"), first);

  // Without the save file the stores are built again from the word files.
  std::filesystem::remove(save / "player_data.ini");
  run(5);
  EXPECT_EQ((*load_theme_store(*game, 0))["tier1de"], "Zweiter Start");
}

TEST_F(WordFlow, ListsSurviveAPauseAndARestart) {
  Game& g = run(5);
  auto* s = g.room.find<game_settings>();
  ASSERT_NE(s, nullptr);
  s->no_repeat_list(8) = {"model3be", "musiker9be"};
  s->no_repeat_list(0).clear();
  platform->set_paused(true);
  for (int i = 0; i < 3; ++i) g.frame();
  platform->set_paused(false);
  for (int i = 0; i < 3; ++i) g.frame();
  const auto map = g.files.read_map(save / "words.ini");
  ASSERT_TRUE(map.has_value());
  EXPECT_TRUE(map->contains("fris"));
  EXPECT_FALSE(map->contains("zoo"));

  Game& again = run(5);
  EXPECT_EQ(again.settings_object().no_repeat_list(8), (std::vector<std::string>{"model3be", "musiker9be"}));
}

}  // namespace
}  // namespace wt::test
