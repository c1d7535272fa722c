#pragma once
// The spellings of the player's files: file names, sections and keys exactly as stored.
// Saves on players' devices hold them, so none of them may change (typos included).
#include <string_view>

namespace wt::save_keys {

// player_data.ini
inline constexpr std::string_view save_file = "player_data.ini";
inline constexpr std::string_view player_section = "Player";
inline constexpr std::string_view buildings_section = "Buildings";
inline constexpr std::string_view building_money = "BuildingsMoney";
inline constexpr std::string_view building_money_check = "CkeckMoney";
inline constexpr std::string_view wheel_money = "WheelMoney";
inline constexpr std::string_view wheel_money_check = "CkeckWheel";
inline constexpr std::string_view wheel_level = "Wheel_Level";
inline constexpr std::string_view wheel_level_check = "Check_WLevel";
inline constexpr std::string_view payout = "Payout";
inline constexpr std::string_view payout_check = "CkeckPayout";
inline constexpr std::string_view charges = "PowerUp";
inline constexpr std::string_view charges_check = "CheckPower";
// The save's own id (save_file.h); not in saves written before it existed.
inline constexpr std::string_view save_id = "SaveId";
// Per building i = 0..11: flag "i", its check prefix + (i + 1), level prefix + (i + 1), its check.
inline constexpr std::string_view building_check_prefix = "CkeckBuildings";
inline constexpr std::string_view level_prefix = "lvl_b";
inline constexpr std::string_view level_check_prefix = "Ckecklvl";

// build_data.ini: per building i, section "Buildings", stamp under "i" and its check "Hash" + i.
inline constexpr std::string_view stamps_file = "build_data.ini";
inline constexpr std::string_view stamps_section = "Buildings";
inline constexpr std::string_view stamp_check_prefix = "Hash";

// The map stores.
inline constexpr std::string_view charges_file = "player_pay.ini";
inline constexpr std::string_view charges_key = "Load";
inline constexpr std::string_view played_rounds_file = "played_games.ini";
inline constexpr std::string_view played_rounds_key = "Games";
inline constexpr std::string_view sound_file = "sound.ini";
inline constexpr std::string_view music_key = "music";
inline constexpr std::string_view effects_key = "effects";

}  // namespace wt::save_keys
