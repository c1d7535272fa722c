#include "storage/side_stores.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/datetime.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "core/game_settings.h"
#include "storage/save_file.h"
#include "storage/save_keys.h"

namespace wt {

namespace {

constexpr std::string_view stamps_name = save_keys::stamps_file;
constexpr std::string_view charges_name = save_keys::charges_file;
constexpr std::string_view games_name = save_keys::played_rounds_file;
constexpr std::string_view sound_store_name = save_keys::sound_file;
// A stamp this far ahead of the clock is taken as the clock having been set back.
constexpr double future_tolerance_days = 1.0 / 86400.0;
// Date-times run from 30 December 1899 (0) to 31 December 9999 (this day).
constexpr double last_day = 2958465;

// A whole number from a stamp part, or nullopt when it is not a number in [lo, hi].
std::optional<int> stamp_part(std::string_view text, int lo, int hi) {
  double v = 0;
  if (!parse_number(text, v)) return std::nullopt;
  v = std::trunc(v);
  if (v < lo || v > hi) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<double> read_counter(const Game& game, std::string_view file, std::string_view key) {
  const auto map = game.files.read_map(game.files.save(file));
  if (!map) return std::nullopt;
  return map_counter(*map, key);
}

// Loads the map (a new one when it is missing or unreadable), sets the keys and saves it whole.
bool update_map(Game& game, std::string_view file,
                std::initializer_list<std::pair<std::string_view, double>> values) {
  const auto path = game.files.save(file);
  nlohmann::json map = game.files.read_map(path).value_or(nlohmann::json::object());
  for (const auto& [k, v] : values) map[std::string(k)] = v;
  if (game.files.write_map(path, map)) return true;
  game.log("Storage: " + std::string(file) + " cannot be written; the value stays in memory");
  return false;
}

// A stored switch as 0 or 1; nullopt when absent or not a number.
std::optional<double> read_switch(const nlohmann::json& map, std::string_view key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v != 0 ? 1.0 : 0.0;
}

}  // namespace

std::string datetime_to_string(double dt) {
  if (!std::isfinite(dt) || dt < 0 || dt >= last_day + 1) dt = 0;  // outside the date-time range
  double whole = std::floor(dt);
  // Seconds are cut off; the tolerance keeps a stamp of exactly hh:mm:ss from reading as ss - 1.
  double secs = std::floor((dt - whole) * 86400.0 + 1e-4);
  if (secs >= 86400) {
    if (whole < last_day) {
      whole += 1;
      secs = 0;
    } else {
      secs = 86399;
    }
  }
  const DateParts day = datetime_parts(whole);
  const int s = static_cast<int>(secs);
  return std::to_string(day.day) + "|" + std::to_string(day.month) + "|" + std::to_string(day.year) + "|" +
         std::to_string(s / 3600) + "|" + std::to_string(s / 60 % 60) + "|" + std::to_string(s % 60);
}

std::optional<double> parse_stamp(std::string_view text) {
  const std::vector<std::string> parts = string_split(text, "|");
  if (parts.size() != 6) return std::nullopt;
  const auto day = stamp_part(parts[0], 1, 31);
  const auto month = stamp_part(parts[1], 1, 12);
  const auto year = stamp_part(parts[2], 1, 9999);
  const auto hour = stamp_part(parts[3], 0, 23);
  const auto minute = stamp_part(parts[4], 0, 59);
  const auto second = stamp_part(parts[5], 0, 59);
  if (!day || !month || !year || !hour || !minute || !second || !valid_date(*year, *month, *day))
    return std::nullopt;
  const double dt = datetime_from_parts(DateParts{*year, *month, *day, *hour, *minute, static_cast<double>(*second)});
  if (dt < 0) return std::nullopt;  // before the date-time epoch
  return dt;
}

std::optional<double> map_counter(const nlohmann::json& map, std::string_view key) {
  if (!map.is_object()) return std::nullopt;
  const auto it = map.find(key);
  if (it == map.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

double datetime_from_string(std::string_view text) { return parse_stamp(text).value_or(0.0); }

namespace {
// Writes now as the stamp of buildings first..last, in one write of the file.
bool save_payouts(Game& game, int first, int last) {
  const auto path = game.files.save(stamps_name);
  IniFile ini = game.files.load_ini(path).value_or(IniFile{});
  const std::string stamp = datetime_to_string(game.platform.local_datetime());
  const CheckWords w = check_words(game);
  const std::string hash = check_value(w, stamp, w.payout);
  for (int i = first; i <= last; ++i) {
    ini.set(save_keys::stamps_section, std::to_string(i), stamp);
    ini.set(save_keys::stamps_section, std::string(save_keys::stamp_check_prefix) + std::to_string(i), hash);
  }
  if (game.files.store_ini(path, ini)) return true;
  game.log("payout stamp: build_data.ini cannot be written");
  return false;
}
}  // namespace

bool save_payout_stamp(Game& game, int i) {
  if (i < 0 || i >= building_count) return false;
  return save_payouts(game, i, i);
}

bool save_all_payout_stamps(Game& game) { return save_payouts(game, 0, building_count - 1); }

double read_payout_stamp(Game& game, int i) {
  const double now = game.platform.local_datetime();
  if (i < 0 || i >= building_count) return now;
  const auto ini = game.files.load_ini(game.files.save(stamps_name));
  const std::string text = ini ? ini->get_string(save_keys::stamps_section, std::to_string(i), "NotFound") : "NotFound";
  const std::optional<double> stamp = parse_stamp(text);
  if (stamp && *stamp <= now + future_tolerance_days) return std::min(*stamp, now);
  // Counting restarts now: a lost stamp would otherwise never pay, one from a clock set
  // back would hold the payout until the clock catches up.
  game.log("payout stamp: stamp of building " + std::to_string(i) +
           (stamp ? " lies in the future" : " missing or unreadable") + "; counting from now");
  save_payout_stamp(game, i);
  return now;
}

bool save_charges(Game& game) { return update_map(game, charges_name, {{std::string(save_keys::charges_key), game.state.charges}}); }

bool save_played_rounds(Game& game) { return update_map(game, games_name, {{std::string(save_keys::played_rounds_key), game.state.played_rounds}}); }

std::optional<double> read_charges(Game& game) { return read_counter(game, charges_name, save_keys::charges_key); }

std::optional<double> read_played_rounds(Game& game) { return read_counter(game, games_name, save_keys::played_rounds_key); }

void load_sound_switches(Game& game) {
  game_settings* s = game.room.find<game_settings>();
  if (!s) {
    game.log("sound switches: no settings object yet; switches not loaded");
    return;
  }
  const auto map = game.files.read_map(game.files.save(sound_store_name));
  if (map) {
    const auto music = read_switch(*map, save_keys::music_key);
    const auto effects = read_switch(*map, save_keys::effects_key);
    if (music) s->music_off = *music;
    if (effects) s->effects_off = *effects;
    if (music && effects) return;
  }
  save_sound_switches(game);
}

bool save_sound_switches(Game& game) {
  game_settings* s = game.room.find<game_settings>();
  if (!s) return false;
  return update_map(game, sound_store_name, {{std::string(save_keys::music_key), s->music_off}, {std::string(save_keys::effects_key), s->effects_off}});
}

}  // namespace wt
