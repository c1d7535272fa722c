#include "storage/side_stores.h"

#include "platform/game.h"

namespace wt {

std::string datetime_to_string(double) { return {}; }
std::optional<double> parse_stamp(std::string_view) { return std::nullopt; }
double datetime_from_string(std::string_view) { return 0; }
bool save_last_payout(Game&, int) { return false; }
double read_last_payout(Game&, int) { return 0; }
bool save_User_Pay(Game&) { return false; }
bool save_played_games(Game&) { return false; }
std::optional<double> read_User_Pay(Game&) { return std::nullopt; }
std::optional<double> read_played_games(Game&) { return std::nullopt; }
void sound_settings(Game&) {}
bool save_sound_settings(Game&) { return false; }

}  // namespace wt
