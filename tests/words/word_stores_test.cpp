// Building the theme stores from the word files.
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "words/word_stores.h"
#include "words_fixture.h"

namespace wt::test {
namespace {

using Store = std::map<std::string, std::string>;

Store as_map(const std::optional<nlohmann::json>& j) {
  Store out;
  if (j)
    for (const auto& [k, v] : j->items()) out[k] = v.get<std::string>();
  return out;
}

using ThemeStores = WordsFixture;

std::string first_key(const WordRun& r) {
  std::string key(r.category);
  key += '1';
  key += r.language;
  return key;
}

TEST_F(ThemeStores, RunsEndAtTheirFirstMissingNumber) {
  // tier de has a gap after 2; tier en starts at 2; film de and film en run side by side with
  // the same numbers; keys of another theme's runs and a leading zero are never read.
  write("zoo.ini",
        "[Zoo]\n"
        "tier1de=Hund\ntier2de=\"Katze\"\ntier4de=Maus\n"
        "tier2en=Dog\ntier3en=Cat\n"
        "film1de=Nope\ntier01de=Zero\n");
  write("kino.ini",
        "[Kino]\n"
        "film1de=Der Film\nfilm1en=The Film\nfilm2de=Zwei\nfilm2en=Two\n"
        "star1be=Star Eins\n");
  write("disko.ini", "[Other]\nband1be=Wrong Section\n");
  Game& g = start();
  build_theme_stores(g);

  const std::vector<std::pair<int, Store>> cases{
      {0, {{"tier1de", "Hund"}, {"tier2de", "Katze"}}},
      {1,
       {{"film1de", "Der Film"},
        {"film1en", "The Film"},
        {"film2de", "Zwei"},
        {"film2en", "Two"},
        {"star1be", "Star Eins"}}},
      {6, {}},
  };
  for (const auto& [type, want] : cases) {
    const auto store = load_theme_store(g, type);
    ASSERT_TRUE(store.has_value()) << "type " << type;
    EXPECT_EQ(as_map(store), want) << "type " << type;
  }
  // Stores go to the save folder under their theme's name; the shipped files stay.
  EXPECT_TRUE(Files::exists(save / "zoo_hash.ini"));
  EXPECT_TRUE(Files::exists(save / "kino_hash.ini"));
  EXPECT_TRUE(Files::exists(data / "zoo.ini"));
  EXPECT_TRUE(Files::exists(data / "kino.ini"));
  // A theme without a word file and without a store gets no store to keep.
  EXPECT_FALSE(load_theme_store(g, 2).has_value());
  EXPECT_FALSE(load_theme_store(g, 12).has_value());
  EXPECT_FALSE(load_theme_store(g, -1).has_value());
}

TEST_F(ThemeStores, StoresAreEncrypted) {
  write("zoo.ini", "[Zoo]\ntier1de=Elefant\n");
  Game& g = start();
  build_theme_stores(g);
  const auto bytes = read_file(save / "zoo_hash.ini");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->find("Elefant"), std::string::npos);
  EXPECT_EQ(bytes->find("tier1de"), std::string::npos);
}

TEST_F(ThemeStores, RebuildKeepsAStoreWhoseWordFileIsGone) {
  write("zoo.ini", "[Zoo]\ntier1de=Hund\n");
  write("kino.ini", "[Kino]\nstar1be=Alt\n");
  write("bahnhof.ini", "[Bahnhof]\nstadt1de=Berlin\n");
  Game& g = start();
  build_theme_stores(g);

  // The save file went missing and the stores are rebuilt: Zoo's word file changed, Kino's is
  // gone, Bahnhof's lost its section. Only Zoo takes the new content.
  write("zoo.ini", "[Zoo]\ntier1de=Katze\n");
  std::filesystem::remove(data / "kino.ini");
  write("bahnhof.ini", "just some bytes\n");
  build_theme_stores(g);
  EXPECT_EQ(as_map(load_theme_store(g, 0)), (Store{{"tier1de", "Katze"}}));
  EXPECT_EQ(as_map(load_theme_store(g, 1)), (Store{{"star1be", "Alt"}}));
  EXPECT_EQ(as_map(load_theme_store(g, 5)), (Store{{"stadt1de", "Berlin"}}));
  EXPECT_TRUE(platform->log_contains("kino.ini"));
}

TEST_F(ThemeStores, ReadOnlyDataFolderStaysWhole) {
  write("zoo.ini", "[Zoo]\ntier1de=Hund\n");
  namespace fs = std::filesystem;
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(data / "zoo.ini", fs::perms::owner_read);
  Game& g = start();
  build_theme_stores(g);
  build_theme_stores(g);
  fs::permissions(data, fs::perms::owner_all);
  EXPECT_EQ(read_file(data / "zoo.ini"), "[Zoo]\ntier1de=Hund\n");
  EXPECT_EQ(as_map(load_theme_store(g, 0)), (Store{{"tier1de", "Hund"}}));
}

TEST_F(ThemeStores, EveryThemeReadsItsOwnFileAndSection) {
  // Each file holds entry 1 of every run of its theme plus the first run of every other theme:
  // a store must hold exactly its own runs.
  for (const ThemeWords& t : theme_words()) {
    std::string text = "[";
    text += t.section;
    text += "]\n";
    for (const WordRun& r : t.runs) {
      text += first_key(r);
      text += '=';
      text += t.section;
      text += '\n';
    }
    for (const ThemeWords& other : theme_words())
      if (&other != &t) {
        const WordRun& r = other.runs.front();
        const bool shared = std::any_of(t.runs.begin(), t.runs.end(), [&](const WordRun& own) {
          return own.category == r.category && own.language == r.language;
        });
        if (!shared) text += first_key(r) + "=Fremd\n";
      }
    write(std::string(t.word_file), text);
  }
  Game& g = start();
  build_theme_stores(g);
  for (int type = 0; type < 12; ++type) {
    const ThemeWords& t = theme_words()[static_cast<std::size_t>(type)];
    Store want;
    for (const WordRun& r : t.runs) want[first_key(r)] = std::string(t.section);
    EXPECT_EQ(as_map(load_theme_store(g, type)), want) << t.word_file;
  }
}

}  // namespace
}  // namespace wt::test
