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

// A counter store is whole when it holds its counter.
std::optional<double> read_counter(const Game& game, std::string_view file, std::string_view key) {
  const auto map = game.files.read_player_map(game.files.save(file), small_store_limit, [key](const nlohmann::json& m) {
    return map_counter(m, key).has_value();
  });
  if (!map) return std::nullopt;
  return map_counter(*map, key);
}

Files::PlayerRead read_stamps(Game& game) {
  Files::PlayerRead r = game.files.read_player_file(game.files.save(stamps_name), small_store_limit, whole_stamps_text);
  log_storage_notes(game);
  return r;
}

// Loads the map (a new one when it is missing or unreadable), sets the keys and saves it whole.
bool update_map(Game& game, std::string_view file, std::initializer_list<std::pair<std::string_view, double>> values) {
  const auto path = game.files.save(file);
  nlohmann::json map = counter_map_to_update(game, file);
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
  // Outside the range of the stamps: the nearest end.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  if (dt >= last_day + 1) dt = last_day + 86399.0 / 86400;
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
  if (!day || !month || !year || !hour || !minute || !second || !valid_date(*year, *month, *day)) return std::nullopt;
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

bool whole_stamps_text(std::string_view text) {
  if (!whole_ini_text(text)) return false;
  const IniFile ini = IniFile::parse(text);
  for (int i = 0; i < building_count; ++i)
    if (!ini.has(save_keys::stamps_section, std::to_string(i)) ||
        !ini.has(save_keys::stamps_section, std::string(save_keys::stamp_check_prefix) + std::to_string(i)))
      return false;
  return true;
}

double stamp_clock(Game& game) {
  const double now = game.platform.local_datetime();
  if (!std::isfinite(now) || now < 0) return 0;
  return std::min(now, last_day + 86399.0 / 86400);
}

IniFile stamps_to_update(Game& game) {
  const Files::PlayerRead r = read_stamps(game);
  // What a damaged file without a good copy still holds is kept; a stamp it lacks counts from
  // now, as its read would make it, so the file is whole again once written.
  IniFile ini = IniFile::parse(r.bytes);
  const double now = stamp_clock(game);
  for (int i = 0; i < building_count; ++i)
    if (!parse_stamp(ini.get_string(save_keys::stamps_section, std::to_string(i), "")))
      set_payout_stamp(game, ini, i, now);
  return ini;
}

void set_payout_stamp(Game& game, IniFile& stamps, int i, double when) {
  const std::string stamp = datetime_to_string(when);
  const CheckWords w = check_words(game);
  stamps.set(save_keys::stamps_section, std::to_string(i), stamp);
  stamps.set(save_keys::stamps_section, std::string(save_keys::stamp_check_prefix) + std::to_string(i),
             check_value(w, stamp, w.payout));
}

nlohmann::json counter_map_to_update(Game& game, std::string_view file) {
  auto map = game.files.read_player_map(game.files.save(file), small_store_limit, nullptr);
  log_storage_notes(game);
  return map && map->is_object() ? *map : nlohmann::json::object();
}

void log_storage_notes(Game& game) {
  for (const std::string& note : game.files.take_notes()) game.log(note);
}

bool save_payout_stamp(Game& game, int i) {
  if (i < 0 || i >= building_count) return false;
  return SaveAction(game, "payout stamp").payout_stamp(i).commit();
}

bool save_all_payout_stamps(Game& game) { return SaveAction(game, "payout stamps").all_payout_stamps().commit(); }

double read_payout_stamp(Game& game, int i) {
  const double now = stamp_clock(game);
  if (i < 0 || i >= building_count) return now;
  const Files::PlayerRead r = read_stamps(game);
  const IniFile ini = IniFile::parse(r.bytes);
  const std::optional<double> stamp =
      parse_stamp(ini.get_string(save_keys::stamps_section, std::to_string(i), "NotFound"));
  // A stamp ahead of the clock stays: rewriting it as now would pay the time up to it again
  // once the clock is put right.
  if (stamp) return *stamp;
  // Counting restarts now: a lost stamp would otherwise never pay.
  game.log("payout stamp: stamp of building " + std::to_string(i) + " missing or unreadable; counting from now");
  save_payout_stamp(game, i);
  return now;
}

double payout_elapsed_days(Game& game, int i) { return stamp_clock(game) - read_payout_stamp(game, i); }

bool save_charges(Game& game) { return SaveAction(game, "charges").charges().commit(); }

bool save_played_rounds(Game& game) { return SaveAction(game, "played rounds").played_rounds().commit(); }

std::optional<double> read_charges(Game& game) { return read_counter(game, charges_name, save_keys::charges_key); }

std::optional<double> read_played_rounds(Game& game) {
  return read_counter(game, games_name, save_keys::played_rounds_key);
}

void load_sound_switches(Game& game) {
  game_settings& s = game.settings_object();
  const auto map = game.files.read_player_map(game.files.save(sound_store_name), small_store_limit, nullptr);
  log_storage_notes(game);
  if (map) {
    const auto music = read_switch(*map, save_keys::music_key);
    const auto effects = read_switch(*map, save_keys::effects_key);
    if (music) s.music_off = *music;
    if (effects) s.effects_off = *effects;
    if (music && effects) return;
  }
  save_sound_switches(game);
}

bool save_sound_switches(Game& game) {
  const game_settings& s = game.settings_object();
  return update_map(
      game, sound_store_name,
      {{std::string(save_keys::music_key), s.music_off}, {std::string(save_keys::effects_key), s.effects_off}});
}

}  // namespace wt
