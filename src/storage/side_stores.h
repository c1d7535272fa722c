#pragma once
// The side stores: payout stamps (build_data.ini), charges (player_pay.ini), played rounds
// (played_rounds.ini) and the sound switches (sound.ini).
#include <optional>
#include <string>
#include <string_view>

#include "engine/files.h"

#include <nlohmann/json_fwd.hpp>

namespace wt {

class Game;

// The largest build_data.ini, player_pay.ini, played_games.ini and sound.ini read (each is
// under 1 KB); larger is damaged.
inline constexpr std::size_t small_store_limit = 64u << 10;
// True when the text is a whole build_data.ini: every stamp and "Hash" key of the twelve.
bool whole_stamps_text(std::string_view text);

// The local date-time as stamps hold it: a clock before the date-time epoch or past the last
// second of the year 9999 stands still at that end, so such a clock counts no time.
double stamp_clock(Game& game);
// Days from building i's payout stamp to now; negative while the stamp lies ahead of the
// clock (set back): nothing counts until the clock passes it again.
double payout_elapsed_days(Game& game, int i);

// The stamp file as it stands, for an update of some stamps (empty when it cannot be used).
IniFile stamps_to_update(Game& game);
// Sets building i's stamp and its "Hash" key.
void set_payout_stamp(Game& game, IniFile& stamps, int i, double when);
// The map of a counter store as it stands, for an update (a new one when it cannot be used).
nlohmann::json counter_map_to_update(Game& game, std::string_view file);
// Writes the storage's own notes (a journal finished, a file set aside) to the log.
void log_storage_notes(Game& game);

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
// Building i's payout stamp. A missing or unreadable stamp is rewritten as now and read as
// now; one later than now (the clock set back) is kept as it is.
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
