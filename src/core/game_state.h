#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/turn_state.h"
#include "engine/kind.h"

namespace wt {

// Building types 0..11: Zoo, Kino, Restaurant, Bibliothek, Sportplatz, Bahnhof, Disko,
// Musikgeschaeft, Friseur, Wohnhaus, Gaertnerei, Moebelhaus.
inline constexpr int building_count = 12;

// The process-wide game-state fields, read and written directly by every subsystem.
// Every number is a double, as the game counts everything in reals.
struct GameState {
  double building_money = 0;
  double round_money = 0;
  double wheel_money = 300;
  double wheel_money_shown = 300;
  double wheel_level = 1;
  double moves_left = 10;
  double charges = 10;
  double played_rounds = 0;
  double vowel_price = 200;
  std::string round_word;
  std::string original_word;
  std::string category_label, subcategory_label;  // shown above the board of the round
  std::vector<InstanceId> board_tiles;            // the 56 board tiles in reading order
  std::vector<std::string> consonant_letters, vowel_letters;
  std::vector<InstanceId> city_buildings;  // the city's buildings by type, empty off the city
  std::map<std::string, std::string> saved_buildings;
  double last_login = 0;  // "Payout" of the save as loaded; informational only
  std::string save_id;    // the save's own identity (storage/save_file.h), "" until loaded
  double background_width = 0, background_x = 0, background_y = 0;
  bool four_by_three = false;
  // What the system covers along each edge (a notch, a home indicator), in logical units:
  // backgrounds reach under it, buttons and texts keep out.
  struct SafeArea {
    double top = 0, bottom = 0, left = 0, right = 0;
  } safe_area;
  // The screen's left edge in logical units: below 0 on a screen wider than 3:4, where the
  // layout stands centred and the backgrounds reach out (screen_span in core/layout.h).
  double screen_left = 0;
  std::string language = "en";
  std::map<std::string, std::string> texts;
  TurnState turn;  // the flags of the round being played on the wheel screen
  // Installed at every city entry: an upgrade that costs more than the building money held
  // offers the missing amount by video (the offer lives in a layer above the city).
  std::function<void(Game&, double missing)> open_building_money_offer;
};

// Sets the player values of a new player (also the values of a brand-new save file).
void set_new_player_values(GameState& state);

}  // namespace wt
