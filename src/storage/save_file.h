#pragma once
// The player save file player_data.ini and its check values.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  std::string round_snapshot;         // the round snapshot's check (round_snapshot.h)
  std::array<std::string, 12> flag;   // flag word of building k = index k - 1
  std::array<std::string, 12> level;  // level word of building k = index k - 1
};
CheckWords check_words(const Game& game);

// The check value of a value with a word: 32 lowercase hexadecimal digits.
std::string check_value(const Game& game, const HashInput& value, const HashInput& word);
std::string check_value(const CheckWords& checks, const HashInput& value, const HashInput& word);

// Everything one action of the player changes, written as one commit: the money and wheel
// level of the game state, building flags and levels, payout stamps (now) and the counters of
// the charges and played-rounds stores. After a kill at any point of the commit the next start
// finds all of it or none of it. Each step records what to write; commit() writes.
class SaveAction {
 public:
  SaveAction(Game& game, std::string_view name) : game_(game), name_(name) {}
  // The six money and wheel-level keys of section "Player".
  SaveAction& player();
  // Building type i owned ("1") / at `level`, with their check values; saved_buildings follows.
  SaveAction& building_owned(int i);
  SaveAction& building_level(int i, double level);
  // A key of section "Buildings" and its check, as the city passes them.
  SaveAction& building_key(std::string_view key, std::string_view text, std::string_view check_key,
                           std::string_view word);
  // Now as building i's payout stamp.
  SaveAction& payout_stamp(int i);
  SaveAction& all_payout_stamps();
  SaveAction& charges();
  SaveAction& played_rounds();
  // A fresh save: every key of player_data.ini with the initial buildings, and both counters.
  SaveAction& fresh_save();
  // Another file of the save folder, whole, in the same commit.
  SaveAction& file(std::filesystem::path path, std::string content);
  Game& game() const { return game_; }
  // Returns false when the commit is held in memory (a write failed or a file cannot be read).
  bool commit();

 private:
  struct BuildingKey {
    std::string key, text, check_key, word;
  };
  Game& game_;
  std::string name_;
  bool player_ = false, fresh_ = false, charges_ = false, played_ = false;
  std::vector<BuildingKey> building_keys_;
  std::vector<int> stamps_;
  std::vector<std::pair<std::filesystem::path, std::string>> files_;
};

// The save's own identity: 32 lowercase hexadecimal digits drawn from the system's random
// source (never the game's seeded one), kept in player_data.ini under "SaveId" and loaded into
// the game state. A fresh save is written with one; a save without one (written before it
// existed, or edited) gets one with the first round snapshot, in the snapshot's commit, so a
// load alone still writes nothing. Files that belong to this save alone (the round snapshot)
// carry it, so one copied from another save is known.
std::string new_save_id();
bool valid_save_id(std::string_view id);

// The largest player_data.ini read (a save is under 2 KB); larger is damaged.
inline constexpr std::size_t save_file_limit = 64u << 10;
// True when the text is a whole player_data.ini: it parses as the writer leaves a file and
// holds every section and key the game writes.
bool whole_save_text(std::string_view text);

// Writes the six money and wheel-level keys of section "Player"; other keys stay as they are.
// Returns false when the file could not be written (the values stay in memory).
bool save_player(Game& game);
// Writes a fresh save from the game state (initial buildings), the charges store and the
// played-games store, and sets last_login to now.
bool save_new_player(Game& game);
// Loads and checks the save, resetting it when a check fails; fills the game state.
void load_player(Game& game);
// "1" under flag_key with its check under check_key, in section "Buildings".
bool save_building_owned(Game& game, std::string_view flag_key, std::string_view check_key, std::string_view word);
// The level's text form under level_key with its check under check_key.
bool save_building_level(Game& game, std::string_view level_key, double level, std::string_view check_key,
                         std::string_view word);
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
