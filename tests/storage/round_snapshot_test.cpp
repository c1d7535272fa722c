// The round snapshot's file: written whole through the journal with its check and the save's
// id, read back exactly; a tampered, foreign or cut file is never used, is logged and kept
// aside; the save id comes from the system and reaches saves written before it existed.
#include <gtest/gtest.h>

#include <fstream>

#include "storage/round_snapshot.h"
#include "storage/save_file.h"
#include "storage_fixture.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

RoundSnapshot solving_round() {
  RoundSnapshot s;
  s.phase = RoundSnapshot::Phase::solving;
  // Texts with what the file must carry through: blanks, umlauts, quotes, '%' and commas.
  s.phrase = "GRÜNE \"WIESE\" 100% FRISCH";
  s.theme = 10;
  s.category = "Garten, Pflanzen";
  s.subcategory = "50% \"Blumen\"";
  s.uncovered = {0, 3, 14, 15, 55};
  s.letters_used = {"R", "Ü", ",", "%", "E"};
  s.moves_left = 4;
  s.round_money = 1234.5;
  s.charges = 7;
  s.wheel_level = 3;
  s.price_paid = 80;
  s.typed_answer = "GRÜNE WI";
  s.countdown_left = 37;
  s.spin = RoundSnapshot::FixedSpin{1234.0625, 7, RoundSnapshot::SpinOutcome::amount, 350};
  return s;
}

struct RoundSnapshotTest : StorageFixture {
  Game& loaded() {
    Game& g = start();
    load_or_create_save(g);
    return g;
  }
  fs::path snapshot() const { return file("round_snapshot.ini"); }
  fs::path good_copy() const { return file("round_snapshot.ini.bak"); }
  fs::path set_aside() const { return file("round_snapshot.ini.bad"); }
  static std::string text_of(const fs::path& p) { return read_file(p).value_or(""); }
  static void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
};

TEST_F(RoundSnapshotTest, EveryPhaseComesBackExactlyInTheNextRun) {
  std::vector<RoundSnapshot> cases;
  cases.push_back(solving_round());
  RoundSnapshot ready;  // a round just started: nothing uncovered, nothing used, no spin
  ready.phrase = "ZOO";
  ready.moves_left = 10;
  ready.price_paid = 60;
  cases.push_back(ready);
  RoundSnapshot vowel = solving_round();
  vowel.phase = RoundSnapshot::Phase::buying_vowel;
  vowel.free_vowel = true;
  vowel.spin = RoundSnapshot::FixedSpin{-0.1, 0, RoundSnapshot::SpinOutcome::free_vowel, 0};
  cases.push_back(vowel);
  RoundSnapshot consonant = solving_round();
  consonant.phase = RoundSnapshot::Phase::choosing_consonant;
  consonant.typed_answer.clear();
  consonant.round_money = 0.1 + 0.2;  // no exact decimal text
  cases.push_back(consonant);
  RoundSnapshot judged = solving_round();
  judged.phase = RoundSnapshot::Phase::judged;
  judged.won = true;
  judged.paid = 6765;
  judged.spin.reset();
  cases.push_back(judged);

  for (const RoundSnapshot& s : cases) {
    SCOPED_TRACE(s.phrase + " in phase " + std::to_string(static_cast<int>(s.phase)));
    Game& g = loaded();
    ASSERT_TRUE(write_round_snapshot(g, s));
    EXPECT_FALSE(Files::exists(file("save.journal"))) << "the commit is finished";
    EXPECT_EQ(text_of(snapshot()), text_of(good_copy()));
    const IniFile ini = IniFile::parse(text_of(snapshot()));
    EXPECT_EQ(ini.get("Round", "SaveId"), state().save_id);
    EXPECT_TRUE(ini.has("Round", "Check"));
    Game& next = loaded();
    const std::optional<RoundSnapshot> back = read_round_snapshot(next);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);
    EXPECT_FALSE(logged("ignored"));
  }
  // The round's end removes it and its good copy; then there is nothing to read and nothing
  // to say about it.
  remove_round_snapshot(*game);
  EXPECT_FALSE(Files::present(snapshot()));
  EXPECT_FALSE(Files::present(good_copy()));
  loaded();
  EXPECT_FALSE(read_round_snapshot(*game).has_value());
  EXPECT_FALSE(logged("round_snapshot"));
}

// A snapshot that is not this save's own valid one is never used: logged with the reason, set
// aside as .bad, and only a valid last good copy may take its place.
TEST_F(RoundSnapshotTest, ATamperedForeignOrCutSnapshotIsIgnoredLoggedAndKeptAside) {
  // Another save's snapshot, with its good copy, as a copy of that folder would bring it.
  std::string foreign_text;
  {
    Game& other = loaded();
    ASSERT_TRUE(write_round_snapshot(other, solving_round()));
    foreign_text = text_of(snapshot());
    game.reset();
    fs::remove_all(save);
    fs::create_directories(save);
  }
  Game& g = loaded();
  ASSERT_TRUE(write_round_snapshot(g, solving_round()));
  const std::string good = text_of(snapshot());
  ASSERT_NE(good, foreign_text) << "each save has its own id";
  const std::string tampered = replaced(good, "Moves=\"4\"", "Moves=\"9\"");

  struct Case {
    const char* name;
    std::string file, copy;  // copy empty: no good copy
    const char* log;         // the reason logged
    bool copy_used;          // the good copy is read instead
  };
  const Case cases[] = {
      {"a value edited", tampered, "", "its check fails", false},
      {"a value edited, its good copy intact", tampered, good, "its check fails", true},
      {"a value edited in both", tampered, tampered, "its check fails", false},
      {"another save's, with its copy", foreign_text, foreign_text, "it belongs to another save", false},
      {"cut short", good.substr(0, good.find("Phrase=") + 12), "", "not a whole file", false},
      {"cut short, its good copy intact", good.substr(0, good.size() - 3), good, "not a whole file", true},
      {"a key missing", replaced(good, "Spin=\"1\"\n", ""), "", "the key Spin is missing", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(set_aside());
    write_text(snapshot(), c.file);
    if (c.copy.empty()) fs::remove(good_copy());
    else write_text(good_copy(), c.copy);
    Game& next = loaded();
    const std::optional<RoundSnapshot> back = read_round_snapshot(next);
    EXPECT_TRUE(logged(std::string("round_snapshot.ini ignored: ") + c.log));
    EXPECT_EQ(text_of(set_aside()), c.file) << "kept aside as it was";
    if (c.copy_used) {
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, solving_round());
      EXPECT_EQ(text_of(snapshot()), good) << "the good copy put back";
    } else {
      EXPECT_FALSE(back.has_value());
      EXPECT_FALSE(Files::present(snapshot())) << "nothing left to resume";
    }
    EXPECT_FALSE(logged("reset")) << "the player file is untouched";
  }
}

// The id is the system's: two first starts under the same seed get different ids. A save
// written before the ids loads as it was and gets one with its first snapshot.
TEST_F(RoundSnapshotTest, TheSaveIdComesFromTheSystemAndReachesOldSaves) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    fs::remove_all(save);
    fs::create_directories(save);
    Game& g = loaded();
    ASSERT_TRUE(valid_save_id(state().save_id));
    EXPECT_EQ(save_file().get("Player", "SaveId"), state().save_id);
    if (run == 0) first = state().save_id;
    else EXPECT_NE(state().save_id, first);
    (void)g;
  }

  // The same save as an older game left it: no id.
  state().building_money = 4321;
  ASSERT_TRUE(save_player(*game));
  IniFile old = save_file();
  ASSERT_TRUE(old.remove("Player", "SaveId"));
  ASSERT_TRUE(Files::write_ini(file("player_data.ini"), old));
  fs::remove(file("player_data.ini.bak"));
  const std::string old_text = text_of(file("player_data.ini"));
  Game& g = loaded();
  EXPECT_EQ(state().building_money, 4321);
  EXPECT_FALSE(logged("reset"));
  EXPECT_EQ(text_of(file("player_data.ini")), old_text) << "a load alone writes nothing";
  EXPECT_FALSE(read_round_snapshot(g).has_value());
  ASSERT_TRUE(write_round_snapshot(g, solving_round()));
  const std::string id = save_file().get_string("Player", "SaveId", "");
  EXPECT_TRUE(valid_save_id(id)) << "given one with the first snapshot";
  Game& next = loaded();
  EXPECT_EQ(state().save_id, id);
  EXPECT_EQ(state().building_money, 4321);
  EXPECT_FALSE(logged("reset"));
  ASSERT_TRUE(read_round_snapshot(next).has_value());
}

}  // namespace
}  // namespace wt::test
