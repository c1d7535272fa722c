#pragma once
// The player save file player_data.ini and its check values.
#include <array>
#include <string>
#include <string_view>

namespace wt {

class Game;

// A value fed to check_value: a number enters in its text form (300 -> "300", 10.5 -> "10.50"),
// a text as it stands, so a number and its text give the same check.
class HashInput {
 public:
  HashInput(double v);
  HashInput(int v) : HashInput(static_cast<double>(v)) {}
  HashInput(std::string_view v) : text_(v) {}
  HashInput(const std::string& v) : text_(v) {}
  HashInput(const char* v) : text_(v) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Salt, digest rounds and the per-field words, from the [checks] section of assets/settings.ini.
// None of these may change once saves exist, and none of them is ever logged.
struct CheckWords {
  std::string salt;
  int rounds = 0;
  std::string building_money, wheel_money, wheel_level, payout, charges;
  std::array<std::string, 12> flag;   // flag word of building k = index k - 1
  std::array<std::string, 12> level;  // level word of building k = index k - 1
};
CheckWords check_words(const Game& game);

// The check value of a value with a word: 32 lowercase hexadecimal digits.
std::string check_value(const Game& game, const HashInput& value, const HashInput& word);
std::string check_value(const CheckWords& checks, const HashInput& value, const HashInput& word);

// Writes the six money and wheel-level keys of section "Player"; other keys stay as they are.
// Returns false when the file could not be written (the values stay in memory).
bool save_player(Game& game);
// Writes a fresh save from the game state (initial buildings), the charges store and the
// played-games store, and sets last_login to now.
bool save_new_player(Game& game);
// Loads and checks the save, resetting it when a check fails; fills the game state.
void load_player(Game& game);
// "1" under flag_key with its check under check_key, in section "Buildings".
bool save_building_owned(Game& game, std::string_view flag_key, std::string_view check_key,
                       std::string_view word);
// The level's text form under level_key with its check under check_key.
bool save_building_level(Game& game, std::string_view level_key, double level,
                           std::string_view check_key, std::string_view word);
// The city screen's load step: on the first start a fresh save, its load and the twelve
// payout stamps; otherwise the load.
void load_or_create_save(Game& game);

// The keys the city passes for building type index i (0..11).
std::string building_flag_key(int i);   // "0" .. "11"
std::string building_check_key(int i);  // "CkeckBuildings1" .. "CkeckBuildings12"
std::string building_level_key(int i);  // "lvl_b1" .. "lvl_b12"
std::string level_check_key(int i);     // "Ckecklvl1" .. "Ckecklvl12"
std::string building_flag_word(const Game& game, int i);
std::string building_level_word(const Game& game, int i);

}  // namespace wt
