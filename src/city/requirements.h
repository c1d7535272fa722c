#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace wt {

class Game;

// Data-file key of a required building -> its required level, as the text read from the file.
// Holds exactly the keys of a section whose value is not "0".
using requirement_map = std::map<std::string, std::string>;

inline constexpr std::string_view conditions_file = "conditions.ini";
inline constexpr std::string_view requirement_not_found = "NotFound";

// Reads the section's twelve keys in type order (a missing key reads "NotFound") and adds
// every value other than "0" to `map`. The file is read afresh on every call; a missing
// file reads like a section of missing keys.
requirement_map& read_requirements(const Game& game, std::string_view section, requirement_map& map);

// The requirements of a type 3..11 from the game's conditions.ini (empty for other types).
requirement_map requirements_of(const Game& game, int type);

// A required level as a whole number. Anything that is not a number ("NotFound", a typo)
// counts as 0, so a broken entry never locks a building away.
int required_level(std::string_view text);
// The rule every caller shares: a building meets a requirement at or above the level.
inline bool requirement_met(int building_level, std::string_view required) {
  return building_level >= required_level(required);
}

// False at the first city building (in type order) whose requirement exceeds its level.
bool requirements_met_in_city(const Game& game, const requirement_map& map);

}  // namespace wt
