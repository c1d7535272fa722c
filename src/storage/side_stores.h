#pragma once
// The side stores: payout stamps (build_data.ini), charges (player_pay.ini), played rounds
// (played_rounds.ini) and the sound switches (sound.ini).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace wt {

class Game;

// Stamp text "day|month|year|hour|minute|second", whole numbers without leading zeros.
std::string datetime_to_string(double dt);
// The date-time of a stamp text; nullopt when the text does not hold a real date and time.
std::optional<double> parse_stamp(std::string_view text);
// The date-time of a stamp text; 0 (the date-time epoch) when the text is unreadable.
double datetime_from_string(std::string_view text);

// Writes now as building i's payout stamp, with its "Hash" key.
bool save_payout_stamp(Game& game, int i);
// Writes now as the stamp of all twelve buildings (the first start), in one write.
bool save_all_payout_stamps(Game& game);
// Building i's payout stamp. A missing or unreadable stamp, or one later than now (clock set
// back), is rewritten as now and read as now, so the elapsed time is 0, never negative.
double read_payout_stamp(Game& game, int i);

// Stores charges as the charges counter.
bool save_charges(Game& game);
// Stores played_rounds as the played-rounds counter.
bool save_played_rounds(Game& game);
// The counters of the two stores; nullopt when the store is missing or unreadable.
std::optional<double> read_charges(Game& game);
std::optional<double> read_played_rounds(Game& game);

// A counter kept in a map store: a finite number >= 0 under `key`, else nullopt.
std::optional<double> map_counter(const nlohmann::json& map, std::string_view key);

// At start-up: sets music_off / effects_off of game_settings from sound.ini, or writes sound.ini
// with the current switches when it is missing or unreadable.
void load_sound_switches(Game& game);
// Stores the current switches of game_settings.
bool save_sound_switches(Game& game);

}  // namespace wt
