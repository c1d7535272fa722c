// Interface texts: language choice, the fallback, the file format and the shipped files.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/folder_data.h"
#include "engine/files.h"
#include "app/back_key_guard.h"
#include "core/texts.h"
#include "shipped_game_fixture.h"

namespace wt {
namespace {

// Every key the game asks for.
std::vector<std::string> all_text_keys() {
  std::vector<std::string> keys = {
      "closeDialoge", "agb", "imp", "daten", "thememain", "pro", "min", "need", "maxlvl1", "maxlvl2", "grad", "tut1",
      "tut2", "tut3", "WheelUp1", "WheelUp2", "WheelUp3", "theme100", "theme101", "theme21", "theme12", "theme22",
      "theme13", "theme23", "theme14", "theme24", "theme15", "theme25", "theme35", "theme16", "theme26", "theme17",
      "theme18", "theme28", "theme19", "theme110", "theme210", "theme111", "addspin", "new", "spinnewtext", "vocal",
      "vocal1", "vocal2", "vocal3", "vocal4", "moves", "ladung1", "ladung2", "ladung3", "nocons1", "nocons2", "leave1",
      "leave2", "Yes", "No", "endgamewin1", "endgamelose1", "endgamelose2", "sw_result", "b_video1", "b_video3",
      "b_video4", "addmoves1", "addmoves2", "addmoves3",
      // The notice that progress cannot be saved.
      "savefail1", "savefail2",
      // The notice that a damaged save file was set aside, with or without its good copy.
      "savebad1", "savebad2", "savebad3",
      // The desktop stand-in's video screen.
      "video_standin1", "video_standin2",
      // A countdown that ran out; the labels of buttons; the payout intervals.
      "timeup1", "startgame", "buy", "ok", "del", "level", "hour", "hours", "day", "days",
      // A video offer without a video, and a video that failed.
      "novideo1", "novideo2", "videofail1", "videofail2"};
  for (int i = 0; i < 12; ++i) {
    keys.push_back("bname" + std::to_string(i));
    keys.push_back(std::string("theme") + (i < 10 ? "0" : "") + std::to_string(i));
  }
  return keys;
}

// The code goes into the state first because load_texts reads it from there. After a fallback the
// state holds "en" instead of the requested code, so tests read the language in use from the
// returned state.
GameState load(const std::filesystem::path& dir, const std::string& code) {
  GameState state;
  state.language = code;
  load_texts(state, FolderData({}, dir));
  return state;
}

void write(const std::filesystem::path& p, const std::string& text) { ASSERT_TRUE(write_file_atomic(p, text)); }

TEST(Lang, EveryKeyHasATextInBothShippedFiles) {
  const auto data = test::asset_dir() / "data";
  for (const char* code : {"en", "de"}) {
    SCOPED_TRACE(code);
    const GameState state = load(data, code);
    // Stops here if "de" fell back to English; otherwise the loop below would check the English
    // file twice and pass.
    ASSERT_EQ(state.language, code);
    for (const std::string& key : all_text_keys()) {
      auto it = state.texts.find(key);
      ASSERT_NE(it, state.texts.end()) << key;
      EXPECT_FALSE(it->second.empty()) << key;
      // Texts are read by line, so a '\r' at the end would mean that a Windows line end was only
      // half removed.
      EXPECT_NE(it->second.back(), '\r') << key;
    }
    // No stray keys: a typo in a key would leave its real key without a text.
    EXPECT_EQ(state.texts.size(), all_text_keys().size());
  }
}

TEST(Lang, LanguagesWithoutAFileFallBackToEnglish) {
  const auto data = test::asset_dir() / "data";
  const GameState en = load(data, "en");
  const struct {
    const char* os_code;
    const char* expected;
  } cases[] = {{"fr", "en"}, {"de", "de"},      {"de_AT", "de"}, {"DE", "de"}, {"", "en"}, {"../../etc/passwd", "en"},
               {"e", "en"},  {"en/../de", "en"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.os_code);
    GameState state = load(data, language_code(c.os_code));
    EXPECT_EQ(state.language, c.expected);
    if (std::string(c.expected) == "en") {
      EXPECT_EQ(state.texts, en.texts);
    }
  }
}

TEST(Lang, FrenchDeviceGetsEnglishTextsInTheGame) {
  test::Run run([](HeadlessOptions& o) { o.language = "fr"; });
  EXPECT_EQ(run.game->state.language, "en");
  // "Yes" is both the key and its English text, so a second key is compared with the shipped file
  // below.
  EXPECT_EQ(text_for(*run.game, "Yes"), "Yes");
  EXPECT_EQ(text_for(*run.game, "grad"), load(test::asset_dir() / "data", "en").texts.at("grad"));
}

TEST(Lang, GermanDeviceAsksTheBackKeyQuestionInGerman) {
  test::Run run([](HeadlessOptions& o) { o.language = "de"; });
  EXPECT_EQ(run.game->state.language, "de");
  const back_key_guard* closer = run.game->room.find<back_key_guard>();
  ASSERT_NE(closer, nullptr);
  // Comparing with the shipped file keeps this test valid when the German wording changes.
  EXPECT_EQ(closer->question, load(test::asset_dir() / "data", "de").texts.at("closeDialoge"));
}

TEST(Lang, MissingKeyGivesTheMissingText) {
  test::TempDir dir;
  // Keys and texts take turns line by line, so these two lines are a single entry: key "Yes", text
  // "Yes".
  write(dir.path / "lang_en.txt", "Yes\nYes\n");
  GameState state = load(dir.path, "fr");
  // The message names "en" although "fr" was asked for, because the fallback has already replaced
  // the language in the state.
  EXPECT_EQ(text_for(state, "grad"), "MISSING LANG:en KEY:grad");
  state = load(dir.path, "en");
  EXPECT_EQ(text_for(state, "Yes"), "Yes");
  // Without any file every text shows its key, and nothing crashes.
  test::TempDir empty;
  // Even with no file to fall back on, the language moves from "de" to "en", as the message below
  // shows.
  state = load(empty.path, "de");
  EXPECT_TRUE(state.texts.empty());
  EXPECT_EQ(text_for(state, "No"), "MISSING LANG:en KEY:No");
}

TEST(Lang, FileFormatCornerCases) {
  test::TempDir dir;
  // Three lines: the second key has an empty text.
  write(dir.path / "lang_en.txt", "first\nErster Text\nsecond\n");
  GameState state = load(dir.path, "en");
  ASSERT_EQ(state.texts.size(), 2u);
  EXPECT_EQ(text_for(state, "first"), "Erster Text");
  // A key with an empty text counts as present: it gives "" and not the missing-text message.
  EXPECT_EQ(text_for(state, "second"), "");

  // Windows line ends, a byte order mark, a blank line read as a key, a repeated key.
  write(dir.path / "lang_de.txt", "\xEF\xBB\xBFYes\r\nJa\r\n\r\nleer\r\nYes\r\nNein\r\n");
  // With the mark and the line ends removed, the pairs are Yes/Ja, an empty key with "leer", and
  // Yes/Nein. Skipping the blank line would shift the pairing, and "leer" would become a key.
  state = load(dir.path, "de");
  EXPECT_EQ(state.language, "de");
  EXPECT_EQ(text_for(state, "Yes"), "Ja") << "the first text of a repeated key wins";
  EXPECT_EQ(text_for(state, ""), "leer");
}

}  // namespace
}  // namespace wt
