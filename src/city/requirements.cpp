/*
 * Turns sections of the conditions file into level requirements and checks them against the
 * buildings in the city. Levels stay text in the map and become numbers only when compared, so a
 * missing key is kept as "NotFound" and then counts as level 0.
 */
#include "city/requirements.h"

#include <cmath>

#include "city/building.h"
#include "city/catalogue.h"
#include "engine/files.h"
#include "core/game.h"
#include "engine/text_util.h"

namespace wt {

namespace {
requirement_map& read_requirements(const std::optional<IniFile>& ini, std::string_view section, requirement_map& map) {
  for (std::string_view key : building_keys) {
    const std::string value =
        ini ? ini->get_string(section, key, requirement_not_found) : std::string(requirement_not_found);
    if (value != "0") map[std::string(key)] = value;
  }
  return map;
}
}  // namespace

requirement_map& read_requirements(const Game& game, std::string_view section, requirement_map& map) {
  return read_requirements(game.files.read_data_ini(conditions_file), section, map);
}

requirement_map requirements_of(const Game& game, int type) {
  requirement_map map;
  if (type < 3 || type >= building_count) return map;
  return read_requirements(game, building_key(type), map);
}

int required_level(std::string_view text) {
  double v = 0;
  if (!parse_number(text, v) || !std::isfinite(v) || v < 0) return 0;
  if (v > max_building_level + 1) return max_building_level + 1;  // unreachable, but no overflow
  // Rounded up, so a value of 2.5 asks for level 3.
  return static_cast<int>(std::ceil(v));
}

bool requirements_met_in_city(const Game& game, const requirement_map& map) {
  for (InstanceId id : game.state.city_buildings) {
    const building* b = game.room.get<building>(id);
    if (!b) continue;
    // A building the map does not name sets no condition, and an id without a building is passed
    // over, so an empty map is met by any city.
    auto it = map.find(b->name);
    if (it != map.end() && !requirement_met(b->level, it->second)) return false;
  }
  return true;
}

}  // namespace wt
