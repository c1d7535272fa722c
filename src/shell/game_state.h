#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/kind.h"

namespace wt {

// Building types 0..11: Zoo, Kino, Restaurant, Bibliothek, Sportplatz, Bahnhof, Disko,
// Musikgeschaeft, Friseur, Wohnhaus, Gaertnerei, Moebelhaus.
inline constexpr int building_count = 12;

// The process-wide game-state fields, read and written directly by every subsystem.
// Every number is a double, as the game counts everything in reals.
struct GameState {
  double money_buildings = 0;
  double money_buildings_tmp = 0;
  double money_happy_wheel = 300;
  double money_happy_wheel_show = 300;
  double happy_wheel_lvl = 1;
  double ask_times = 10;
  double Power_Up = 10;
  double played_games = 0;
  double vocal_cost = 200;
  std::string search_word;
  std::string original_sw;
  std::vector<InstanceId> list_search_id;  // the 56 board tiles in reading order
  std::vector<std::string> kons_list, vokal_list;
  std::vector<InstanceId> building_inst;  // the city's buildings by type, empty off the city
  std::map<std::string, std::string> buildings_map;
  double last_login = 0;  // "Payout" of the save as loaded; informational only
  double BgScaledWidth = 0, BgXoffset = 0, BgYoffset = 0;
  double ratio_43 = 0;
  std::string Game_Lang = "en";
  std::map<std::string, std::string> Translation;
};

// Sets the player values of a new player (also the values of a brand-new save file).
void init_player_data(GameState& gs);

}  // namespace wt
