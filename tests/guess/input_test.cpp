// What the player's hands can do wrong, the computer keyboard, and words no keyboard can type.
#include <fstream>

#include "engine/files.h"
#include "engine/text_util.h"
#include "guess/guess_fixture.h"
#include "guess/typing.h"
#include "platform/options.h"
#include "words/word_select.h"
#include "words/word_stores.h"

namespace wt::test {
namespace {

using Input = GuessFixture;

TEST_F(Input, KeysAreDeadWhileTheyMoveHiddenOrWhileLettersFly) {
  start("TATTOO SALON");
  wheel_entry();
  spin_and_stop();
  turn().result = 100;
  call_consonant_keyboard(*game, 100, white);
  // Falling in: the key passes under the finger, but takes no tap.
  consonant_key* t = key<consonant_key>("T");
  ASSERT_TRUE(run_until([&] { return t->y > 0 && t->y < game->room_height; }));
  ASSERT_FALSE(t->active);
  tap_at(t->x, t->y);
  EXPECT_TRUE(t->visible);
  ASSERT_TRUE(run_until([&] { return t->active; }));
  tap_consonant("T");
  // The flight runs and the keys leave: further taps do nothing.
  consonant_key* s = key<consonant_key>("S");
  tap_at(s->x, s->y);
  EXPECT_TRUE(s->visible);
  EXPECT_EQ(turn().letters_in_flight, 1);
  ASSERT_TRUE(run_until([&] { return ready(); }));
  // A used key is gone for good: a tap where it stood does nothing, also next turn.
  spin_to_amount(100);
  tap_at(t->x, t->y);
  EXPECT_EQ(turn().letters_in_flight, 0);
  EXPECT_FALSE(game->room.exists<dropping_letter>());
  EXPECT_FALSE(turn().ready_to_spin);  // still waiting for a guess
}

TEST_F(Input, TwoFingersInOneFrameGuessOneLetter) {
  start("TATTOO SALON");
  wheel_entry();
  spin_to_amount(100);
  consonant_key* s = key<consonant_key>("S");
  consonant_key* l = key<consonant_key>("L");
  const std::uint64_t f = next_frame();
  platform->press(f, s->x, s->y);
  platform->press(f, l->x, l->y);
  platform->release(f + 1, l->x, l->y);
  frames(2);
  EXPECT_NE(s->visible, l->visible);
  EXPECT_EQ(turn().letters_in_flight, 1);
}

TEST_F(Input, ComputerKeyboardActsAsATapOnTheKey) {
  start(
      "M\xC3\x9C"
      "LL",
      "de");  // MÜLL: an umlaut on a German device
  wheel_entry();
  press_key("M");  // no keyboard up: nothing happens
  EXPECT_TRUE(key<consonant_key>("M")->visible);
  spin_to_amount(100);
  press_key("M");
  EXPECT_FALSE(key<consonant_key>("M")->visible);
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_DOUBLE_EQ(state().round_money, 100);
  // The solve: letters, the umlaut, Delete and Enter.
  tap_object<solve_button>();
  ASSERT_TRUE(run_until([&] { return key<consonant_key>("Z")->active == 1 && vowel_keys_resting(); }));
  press_key("\xC3\x9C");
  press_key("K");
  press_key("delete");
  press_key("L");
  press_key("L");
  EXPECT_EQ(typed_answer(*game),
            "M\xC3\x9C"
            "LL");
  press_key("enter");
  frames(1);
  EXPECT_EQ(turn().answer, TurnState::Answer::won);
}

TEST(InputScript, KeyLinesNameALetterEnterOrDelete) {
  std::string error;
  const auto ok = parse_input_script("10 key a\n11 key \xC3\xA4\n12 key enter\n13 key delete\n14 key Z\n", error);
  ASSERT_TRUE(ok.has_value()) << error;
  ASSERT_EQ(ok->size(), 5u);
  EXPECT_EQ((*ok)[0].key, "A");
  EXPECT_EQ((*ok)[1].key, "\xC3\x84");
  EXPECT_EQ((*ok)[2].key, "enter");
  EXPECT_EQ(format_script_event((*ok)[4]), "14 key Z");
  for (const char* bad : {"10 key\n", "10 key 1\n", "10 key shift\n", "10 key A B\n", "10 key \xC3\x9F\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_input_script(bad, error).has_value());
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

// Every word a device can draw holds only letters its keyboards offer, so every round can be
// solved by typing.
TEST(ShippedWords, EveryDrawableWordCanBeTypedOnItsDevicesKeyboards) {
  const std::vector<std::string> consonants = string_split("B,C,D,F,G,H,J,K,L,M,N,P,Q,R,S,T,V,W,X,Y,Z", ",");
  int checked = 0;
  for (const std::string language : {"de", "en"}) {
    std::vector<std::string> letters = consonants;
    for (const std::string& v :
         string_split(language == "de" ? "A,\xC3\x84,E,I,O,\xC3\x96,U,\xC3\x9C" : "A,E,I,O,U", ","))
      letters.push_back(v);
    for (int type = 0; type < 12; ++type) {
      const ThemeWords& theme = theme_words()[static_cast<std::size_t>(type)];
      std::ifstream in(std::filesystem::path(WT_ASSET_DIR) / "data" / std::string(theme.word_file));
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const IniFile file = IniFile::parse(text);
      for (const std::string& k : refill_keys(type, language)) {
        const std::optional<std::string> word = file.get(theme.section, k);
        ASSERT_TRUE(word.has_value()) << theme.word_file << " " << k;
        for (const std::string& ch : utf8_chars(without_blanks(upper_case_text(*word)))) {
          EXPECT_NE(std::find(letters.begin(), letters.end(), ch), letters.end())
              << language << " device: \"" << *word << "\" (" << k << ") holds " << ch;
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace wt::test
