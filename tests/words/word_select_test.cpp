// Drawing a round's word: no repeats until a theme's list is used up, refills, the device
// language, the labels and the stored lists.
#include <nlohmann/json.hpp>
#include <set>

#include "engine/files.h"
#include "core/texts.h"
#include "app/wheel_screen.h"
#include "words/word_select.h"
#include "words/word_stores.h"
#include "words_fixture.h"

namespace wt::test {
namespace {

struct WordSelect : WordsFixture {
  // Zoo with more entries than either count, so keys beyond the count exist but are not drawn.
  void write_zoo() { write("zoo.ini", runs_file("Zoo", {{"tier", "de", 110}, {"tier", "en", 80}})); }
  Game& start_with_stores(const std::string& language) {
    Game& g = start(language);
    build_theme_stores(g);
    return g;
  }
  std::string pick(int type) {
    settings().round_building_type = type;
    return pick_round_word(*game);
  }
  // The texts of the keys category + 1..count + language of a theme's store.
  std::set<std::string> texts_of(int type, const std::string& category, const std::string& language, int count) {
    const auto store = load_theme_store(*game, type);
    std::set<std::string> out;
    for (int n = 1; n <= count; ++n) out.insert((*store)[category + std::to_string(n) + language].get<std::string>());
    return out;
  }
};

TEST_F(WordSelect, ZooOffersEveryTextOnceBeforeARepeat) {
  write_zoo();
  const std::vector<std::tuple<std::string, std::string, int>> cases{
      {"de", "de", 97}, {"de_AT", "de", 97}, {"en", "en", 70}, {"fr", "en", 70}};
  for (const auto& [device, runs, count] : cases) {
    SCOPED_TRACE(device);
    std::filesystem::remove(save / "words.ini");
    start_with_stores(device);
    std::set<std::string> seen;
    for (int i = 0; i < count; ++i) {
      const std::string text = pick(0);
      EXPECT_TRUE(seen.insert(text).second) << "repeat at pick " << i + 1 << ": " << text;
      EXPECT_EQ(game->state.round_word, text);
    }
    EXPECT_EQ(seen, texts_of(0, "tier", runs, count));
    EXPECT_TRUE(settings().no_repeat_list(0).empty());
    // The list is used up: the next pick refills it and repeats a text.
    EXPECT_EQ(seen.count(pick(0)), 1u);
    EXPECT_EQ(settings().no_repeat_list(0).size(), static_cast<std::size_t>(count - 1));
  }
}

TEST_F(WordSelect, RefillAfterTheLastKeyCanRepeatTheTextAtOnce) {
  // A store holding only the first Zoo key: each refill gives it once, so every pick after the
  // first drains the rest of the list, refills, and can show the same text again.
  write("zoo.ini", "[Zoo]\ntier1de=Nashorn\n");
  start_with_stores("de");
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(pick(0), "Nashorn");
    EXPECT_EQ(std::count(settings().no_repeat_list(0).begin(), settings().no_repeat_list(0).end(), "tier1de"), 0);
  }
  EXPECT_FALSE(platform->log_contains("No drawable word"));
}

TEST_F(WordSelect, ListsHoldTheRefillRunsInOrderUntilShuffled) {
  std::vector<std::string> list{"keep"};
  append_run_keys("tier", "de", 3, list);
  EXPECT_EQ(list, (std::vector<std::string>{"keep", "tier1de", "tier2de", "tier3de"}));
  append_run_keys("tier", "de", 0, list);
  EXPECT_EQ(list.size(), 4u);

  // Bahnhof mixes "be" and device runs; the device decides only the latter.
  const auto de = refill_keys(5, "de"), en = refill_keys(5, "en");
  EXPECT_EQ(de.size(), 3u + 23 + 21 + 8 + 31);
  EXPECT_EQ(en.size(), 3u + 23 + 21 + 12 + 23);
  EXPECT_EQ(de.front(), "stadt1be");
  EXPECT_EQ(de[26], "stadt1de");
  EXPECT_EQ(en.back(), "land23en");
  EXPECT_EQ(refill_keys(0, "fr"), refill_keys(0, "en"));
  EXPECT_TRUE(refill_keys(12, "de").empty());
}

TEST_F(WordSelect, DeviceLanguageTakesEffectAtTheNextRefill) {
  write_zoo();
  start_with_stores("de");
  const std::string first = pick(0);
  save_no_repeat_lists(*game);

  // The player switches the phone to English and starts again: the German keys left in the
  // list are drawn first, then the refill brings the English ones.
  start("en");
  load_no_repeat_lists(*game);
  ASSERT_EQ(settings().no_repeat_list(0).size(), 96u);
  std::set<std::string> german = texts_of(0, "tier", "de", 97);
  german.erase(first);
  for (int i = 0; i < 96; ++i) EXPECT_EQ(german.count(pick(0)), 1u) << "pick " << i + 1;
  EXPECT_EQ(texts_of(0, "tier", "en", 70).count(pick(0)), 1u);
  ASSERT_EQ(settings().no_repeat_list(0).size(), 69u);
  for (const std::string& key : settings().no_repeat_list(0)) EXPECT_TRUE(key.ends_with("en")) << key;
}

TEST_F(WordSelect, WordsIniCarriesTheNonEmptyLists) {
  start("de");
  auto& s = settings();
  s.no_repeat_list(0) = {"tier3de", "tier1de"};
  s.no_repeat_list(8) = {"model2be", "musiker7be", "musiker1be"};
  s.no_repeat_list(11) = {"moebel4en"};
  save_no_repeat_lists(*game);

  const auto map = game->files.read_map(save / "words.ini");
  ASSERT_TRUE(map.has_value());
  std::set<std::string> keys;
  for (const auto& [k, v] : map->items()) keys.insert(k);
  EXPECT_EQ(keys, (std::set<std::string>{"zoo", "fris", "mhaus"}));

  // A new run: the stored lists come back in their order; Kino, empty when the file was
  // written, has no key, so its current list stays.
  start("de");
  settings().no_repeat_list(1) = {"star5be"};
  settings().no_repeat_list(8) = {"other"};
  load_no_repeat_lists(*game);
  EXPECT_EQ(settings().no_repeat_list(0), (std::vector<std::string>{"tier3de", "tier1de"}));
  EXPECT_EQ(settings().no_repeat_list(8), (std::vector<std::string>{"model2be", "musiker7be", "musiker1be"}));
  EXPECT_EQ(settings().no_repeat_list(11), (std::vector<std::string>{"moebel4en"}));
  EXPECT_EQ(settings().no_repeat_list(1), (std::vector<std::string>{"star5be"}));
  EXPECT_TRUE(settings().no_repeat_list(2).empty());

  // Every list by its key: each one is restored under its own name.
  for (int type = 0; type < 12; ++type) settings().no_repeat_list(type) = {"k" + std::to_string(type)};
  save_no_repeat_lists(*game);
  for (int type = 0; type < 12; ++type) settings().no_repeat_list(type).clear();
  load_no_repeat_lists(*game);
  for (int type = 0; type < 12; ++type)
    EXPECT_EQ(settings().no_repeat_list(type), (std::vector<std::string>{"k" + std::to_string(type)})) << type;
}

TEST_F(WordSelect, BadWordsIniLeavesTheListsAlone) {
  start("de");
  settings().no_repeat_list(0) = {"tier1de"};
  load_no_repeat_lists(*game);  // no file
  EXPECT_EQ(settings().no_repeat_list(0), (std::vector<std::string>{"tier1de"}));

  const std::vector<std::pair<std::string, std::string>> files{
      {"garbage", "not a sealed map at all"},
      {"truncated", ""},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    std::string content = bytes;
    if (what == "truncated") {
      game->files.write_map(save / "words.ini", nlohmann::json{{"zoo", {"tier9de"}}});
      content = read_file(save / "words.ini")->substr(0, 30);
    }
    write_file_atomic(save / "words.ini", content);
    std::filesystem::remove(save / "words.ini.bak");  // a damaged file with a good copy gets it back
    load_no_repeat_lists(*game);
    EXPECT_EQ(settings().no_repeat_list(0), (std::vector<std::string>{"tier1de"}));
  }

  // Values of the wrong form are skipped key by key.
  game->files.write_map(save / "words.ini",
                        nlohmann::json{{"zoo", "tier5de"}, {"kino", {"star1be", 3}}, {"rest", {"zutat2de"}}});
  settings().no_repeat_list(1) = {"star2be"};
  load_no_repeat_lists(*game);
  EXPECT_EQ(settings().no_repeat_list(0), (std::vector<std::string>{"tier1de"}));
  EXPECT_EQ(settings().no_repeat_list(1), (std::vector<std::string>{"star2be"}));
  EXPECT_EQ(settings().no_repeat_list(2), (std::vector<std::string>{"zutat2de"}));
}

TEST_F(WordSelect, AnUnwritableSaveFolderKeepsTheGamePlayable) {
  // The save folder sits under a regular file, so nothing can be created there (not even by
  // root): no store and no words.ini get written, and words come from the shipped file.
  write_zoo();
  std::ofstream(root / "blocker") << "x";
  save = root / "blocker" / "save";
  start("de");
  build_theme_stores(*game);
  EXPECT_TRUE(platform->log_contains("Could not write zoo_hash.ini"));
  std::set<std::string> seen;
  for (int i = 0; i < 97; ++i) seen.insert(pick(0));
  std::set<std::string> shipped;  // the texts runs_file gave tier1de .. tier97de
  for (int n = 0; n < 97; ++n) shipped.insert("de" + letters_for(n));
  EXPECT_EQ(seen, shipped);

  settings().no_repeat_list(0) = {"tier77de"};
  save_no_repeat_lists(*game);
  EXPECT_TRUE(platform->log_contains("Could not write words.ini"));
  EXPECT_EQ(settings().no_repeat_list(0), (std::vector<std::string>{"tier77de"}));
  load_no_repeat_lists(*game);
  EXPECT_EQ(settings().no_repeat_list(0), (std::vector<std::string>{"tier77de"}));
}

TEST_F(WordSelect, MissingKeysAreSkippedAndTheDebugLineNamesTheText) {
  // Zoo's store lacks most keys of the German run: every draw removes its key, found or not.
  write("zoo.ini", "[Zoo]\ntier1de=Zebra\ntier2de=Giraffe\ntier3de=Pinguin\n");
  start_with_stores("de");
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i) seen.insert(pick(0));
  EXPECT_EQ(seen, (std::set<std::string>{"Zebra", "Giraffe", "Pinguin"}));
  for (const std::string& key : settings().no_repeat_list(0))
    EXPECT_TRUE(key != "tier1de" && key != "tier2de" && key != "tier3de") << key;
  EXPECT_TRUE(platform->log_contains("SearchString: Zebra"));
  EXPECT_TRUE(platform->log_contains("SearchString: Pinguin"));
}

TEST_F(WordSelect, ATextIsReturnedExactlyAsStored) {
  write("zoo.ini", "[Zoo]\ntier1de=\"Grosser Panda\"\n");
  start_with_stores("de");
  EXPECT_EQ(pick(0), "Grosser Panda");
  EXPECT_EQ(game->state.round_word, "Grosser Panda");
  ASSERT_FALSE(platform->log_lines.empty());
  EXPECT_EQ(platform->log_lines.back(), "SearchString: Grosser Panda");
}

TEST_F(WordSelect, ATypeOutsideTheTableDrawsNothing) {
  write_zoo();
  start_with_stores("de");
  game->state.round_word = "old";
  for (double b : {-1.0, 12.0, 2.5, 1e9}) {
    settings().round_building_type = b;
    EXPECT_EQ(pick_round_word(*game), "") << b;
    EXPECT_EQ(game->state.round_word, "");
  }
  for (int type = 0; type < 12; ++type) EXPECT_TRUE(settings().no_repeat_list(type).empty());
  EXPECT_FALSE(pick_theme_word(*game, 12).has_value());
}

TEST_F(WordSelect, AThemeWithoutDrawableKeysFallsBackToAnotherTheme) {
  // Zoo's store holds only an English entry, which a German device never draws; Kino has one
  // drawable entry.
  write("zoo.ini", "[Zoo]\n" + std::string("tier1en=Only English\n"));
  write("kino.ini", "[Kino]\nstar1be=Ein Star\n");
  start_with_stores("de");
  EXPECT_EQ(pick(0), "Ein Star");
  EXPECT_TRUE(platform->log_contains("No drawable word in theme 0; drawing from theme 1"));
  EXPECT_TRUE(platform->log_contains("SearchString: Ein Star"));

  // No theme at all: the pick ends with nothing instead of looping.
  std::filesystem::remove(data / "kino.ini");
  std::filesystem::remove(save / "kino_hash.ini");
  EXPECT_EQ(pick(3), "");
  EXPECT_TRUE(platform->log_contains("No drawable word in any theme"));
}

TEST_F(WordSelect, TheFallbackTriesEveryOtherThemeAroundTheCycle) {
  // Only the Kino (1) has a drawable word: the themes after it, the one just before it and
  // the last one, which must wrap around, all end there.
  write("kino.ini", "[Kino]\nstar1be=Ein Star\n");
  start_with_stores("de");
  for (int type : {0, 2, 11, 7}) {
    SCOPED_TRACE("theme " + std::to_string(type));
    EXPECT_EQ(pick(type), "Ein Star");
    EXPECT_TRUE(platform->log_contains("No drawable word in theme " + std::to_string(type) + "; drawing from theme 1"));
  }
}

TEST_F(WordSelect, AnEmptyEntryIsNeverTheRoundsWord) {
  // "tier1de=" in a word file: the store holds an empty text, which would give a round
  // without a board.
  write("zoo.ini", "[Zoo]\ntier1de=\ntier2de=Zebra\n");
  start_with_stores("de");
  ASSERT_EQ(load_theme_store(*game, 0).value(), (nlohmann::json{{"tier1de", ""}, {"tier2de", "Zebra"}}));
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("pick " + std::to_string(i));
    EXPECT_EQ(pick(0), "Zebra");
    EXPECT_EQ(game->state.round_word, "Zebra");
  }
  EXPECT_FALSE(platform->log_contains("No drawable word")) << "the theme's good entry is drawn";
}

TEST_F(WordSelect, AnUnreadableStoreFallsBackToTheShippedFile) {
  write_zoo();
  start_with_stores("de");
  const auto german = texts_of(0, "tier", "de", 97);
  // Damaged, and no good copy beside it (as from a version that kept none).
  write_file_atomic(save / "zoo_hash.ini", "damaged");
  std::filesystem::remove(save / "zoo_hash.ini.bak");
  EXPECT_EQ(german.count(pick(0)), 1u);
  EXPECT_TRUE(platform->log_contains("reading zoo.ini"));
}

TEST_F(WordSelect, LabelsNameTheBuildingAndTheSubCategory) {
  // Every key each theme can draw, in both languages, against its sub-category.
  const std::vector<std::vector<std::pair<std::string, std::string>>> by_type{
      {{"tier", "theme100"}},
      {{"star", "theme101"}, {"film", "theme21"}},
      {{"zutat", "theme12"}, {"speise", "theme22"}},
      {{"author", "theme13"}, {"buch", "theme23"}},
      {{"sportler", "theme24"}, {"sport", "theme14"}},
      {{"stadt", "theme15"}, {"sight", "theme25"}, {"land", "theme35"}},
      {{"band", "theme16"}, {"lied", "theme26"}},
      {{"instrument", "theme17"}},
      {{"musiker", "theme18"}, {"model", "theme28"}},
      {{"haus", "theme19"}},
      {{"obst", "theme110"}, {"pflanze", "theme210"}},
      {{"moebel", "theme111"}},
  };
  for (int type = 0; type < 12; ++type)
    for (const char* lang : {"de", "en"})
      for (const std::string& key : refill_keys(type, lang)) {
        std::string category = key.substr(0, key.find_first_of("0123456789"));
        const auto& cats = by_type[static_cast<std::size_t>(type)];
        const auto it = std::find_if(cats.begin(), cats.end(), [&](const auto& c) { return c.first == category; });
        ASSERT_NE(it, cats.end()) << key;
        const LabelKeys got = label_keys(type, key);
        EXPECT_EQ(got.category, "bname" + std::to_string(type)) << key;
        EXPECT_EQ(got.subcategory, it->second) << key;
      }

  // On the wheel screen the labels are the texts of those keys.
  write("friseur.ini", "[Friseur]\nmusiker1be=Sting\nmodel1be=Twiggy\n");
  start_with_stores("de");
  game->state.language = "de";
  game->state.texts = {{"bname8", "Friseur"}, {"theme18", "Musiker"}};
  auto& room = game->room.create<wheel_screen_controller>(0, 0);
  InstanceId id = room.id();
  settings().no_repeat_list(8).clear();  // the wheel screen may have drawn a word of its own
  std::set<std::string> seen;
  for (int i = 0; i < 2; ++i) {
    const std::string text = pick(8);
    seen.insert(text);
    auto* r = game->room.get<wheel_screen_controller>(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(game->state.category_label, "Friseur");
    EXPECT_EQ(game->state.subcategory_label, text == "Sting" ? "Musiker" : "MISSING LANG:de KEY:theme28") << text;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Sting", "Twiggy"}));
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// The shipped word files and texts: on either device language every theme gives a whole
// cycle of different, non-empty texts with real labels, and never needs the fallback.
struct ShippedWords : WordsFixture {};

TEST_F(ShippedWords, EveryThemeDrawsAFullCycleWithLabels) {
  for (const char* device : {"de", "en"}) {
    SCOPED_TRACE(device);
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    HeadlessOptions o;
    o.language = device;
    o.data_dir = default_asset_dir() / "data";
    o.save_dir = save;
    o.art_dir = default_asset_dir() / "art";
    game.reset();
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    game->room.create<game_settings>(0, 0);
    game->state.language = device;
    load_texts(*game);
    build_theme_stores(*game);
    game->room.create<wheel_screen_controller>(0, 0);
    // The wheel screen may draw its own word on creation: start from fresh lists.
    for (int type = 0; type < 12; ++type) settings().no_repeat_list(type).clear();

    for (int type = 0; type < 12; ++type) {
      SCOPED_TRACE(type);
      const std::size_t cycle = refill_keys(type, device).size();
      std::set<std::string> texts, sub_labels;
      settings().round_building_type = type;
      for (std::size_t i = 0; i < cycle; ++i) {
        const std::string text = pick_round_word(*game);
        EXPECT_FALSE(text.empty());
        texts.insert(text);
        EXPECT_EQ(game->state.category_label, text_for(*game, "bname" + std::to_string(type)));
        EXPECT_FALSE(game->state.category_label.starts_with("MISSING LANG:")) << game->state.category_label;
        EXPECT_FALSE(game->state.subcategory_label.starts_with("MISSING LANG:")) << game->state.subcategory_label;
        sub_labels.insert(game->state.subcategory_label);
      }
      EXPECT_EQ(texts.size(), cycle);
      EXPECT_TRUE(settings().no_repeat_list(type).empty());
      const std::size_t categories = type == 5 ? 3 : (type == 0 || type == 7 || type == 9 || type == 11) ? 1 : 2;
      EXPECT_EQ(sub_labels.size(), categories);
    }
    EXPECT_FALSE(platform->log_contains("No drawable word"));
  }
}

}  // namespace
}  // namespace wt::test
