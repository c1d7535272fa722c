#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game_state.h"

namespace wt {

inline constexpr int max_building_level = 20;

// The data-file keys of the twelve building types, in type order. They name the sections and
// keys of conditions.ini and are what one building's requirement is matched against.
inline constexpr std::array<std::string_view, building_count> building_keys{
    "Zoo",   "Kino",           "Restaurant", "Bibliothek", "Sportplatz", "Bahnhof",
    "Disko", "Musikgeschaeft", "Friseur",    "Wohnhaus",   "Gaertnerei", "Moebelhaus"};

// The key of a type, or an empty text outside 0..11.
std::string_view building_key(int type);
// The type of a data-file key, or -1.
int building_type_of(std::string_view key);
// Whether a type is owned from the first start (no price, no requirements).
constexpr bool starts_owned(int type) { return type >= 0 && type <= 2; }

// The economy. Pure; a type outside 0..11 gives 0.
int income_at_level(int type, int level);  // wheel money paid at each payout
int payout_minutes_of(int type);           // payout interval, independent of the level
int upgrade_price_of(int type, int next_level);
int purchase_price_of(int type);  // 0 for the three starting buildings

// The shown name of the building with this data-file key; any other key gives "".
std::string building_display_name(const GameState& state, std::string_view key);

// Sprite of a type's building image (city slot and detail panel).
std::string building_sprite(int type);

}  // namespace wt
