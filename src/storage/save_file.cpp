#include "storage/save_file.h"

#include <openssl/evp.h>
#include <sodium.h>

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "engine/text_util.h"
#include "storage/save_keys.h"
#include "storage/side_stores.h"

namespace wt {

namespace {

constexpr std::string_view save_name = save_keys::save_file;
constexpr std::string_view player = save_keys::player_section;
constexpr std::string_view building = save_keys::buildings_section;
// What a missing key reads as; its check never matches.
constexpr std::string_view not_found = "Not Found";
// A reset that cannot be written is retried this often; then the game runs on in memory.
constexpr int max_resets = 3;
// Reset A keeps the wheel level and the charges as read, unchecked. Only values that play can
// produce are kept: the highest wheel level twelve buildings at level 20 reach, and a charges
// count no player gathers; anything else (a missing key, 1e308, -7, 2.5) takes the new player's.
constexpr double highest_wheel_level = 15;
constexpr double most_charges = 999;
constexpr double new_player_charges = 10;

std::string md5_hex(std::string_view text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr) != 1) len = 0;
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

std::filesystem::path save_path(const Game& game) { return game.files.save(save_name); }

// The "Payout" date-time as a number: six decimals keep it to a tenth of a second.
std::string datetime_number_text(double dt) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", dt);
  return buf;
}

bool owned_at_start(int i) { return i < 3; }  // Zoo, Kino, Restaurant

void fill_initial_buildings(GameState& state) {
  state.saved_buildings.clear();
  for (int i = 0; i < building_count; ++i) {
    state.saved_buildings.insert_or_assign(building_flag_key(i), std::string(owned_at_start(i) ? "1" : "0"));
    state.saved_buildings.insert_or_assign(building_level_key(i), std::string("1"));
  }
}

// The text form a number is stored in, chosen so that reading it back and forming its text
// again gives the same text: 12.999 would be written "13.00" but read back as 13, whose text
// "13" would fail the check made of "13.00". Such a value is stored as "13".
std::string stored_number_text(double v) {
  std::string text = number_text(v);
  double back = 0;
  if (parse_number(text, back)) text = number_text(back);
  return text;
}

// A number and its check, made of the same stored text.
void set_checked(IniFile& ini, std::string_view section, std::string_view key, std::string_view check_key, double value,
                 const CheckWords& w, const std::string& word) {
  const std::string text = stored_number_text(value);
  ini.set(section, key, text);
  ini.set(section, check_key, check_value(w, text, word));
}

void set_player_keys(IniFile& ini, const GameState& state, const CheckWords& w) {
  set_checked(ini, player, save_keys::building_money, save_keys::building_money_check, state.building_money, w,
              w.building_money);
  set_checked(ini, player, save_keys::wheel_money, save_keys::wheel_money_check, state.wheel_money, w, w.wheel_money);
  set_checked(ini, player, save_keys::wheel_level, save_keys::wheel_level_check, state.wheel_level, w, w.wheel_level);
  // Last in the section: a save without it gets it after the keys it always had.
  if (valid_save_id(state.save_id)) ini.set(player, save_keys::save_id, state.save_id);
}

// The full save of the current state: the Player keys in their order, then per building its
// four keys. `buildings_from_state` takes flags and levels from saved_buildings (rebuilding a
// vanished file mid-run); otherwise the initial layout of a fresh save.
IniFile full_save(const Game& game, const CheckWords& w, double now, bool buildings_from_state) {
  const GameState& state = game.state;
  IniFile ini;
  set_checked(ini, player, save_keys::building_money, save_keys::building_money_check, state.building_money, w,
              w.building_money);
  set_checked(ini, player, save_keys::wheel_money, save_keys::wheel_money_check, state.wheel_money, w, w.wheel_money);
  set_checked(ini, player, save_keys::wheel_level, save_keys::wheel_level_check, state.wheel_level, w, w.wheel_level);
  ini.set(player, save_keys::payout, datetime_number_text(now));
  ini.set(player, save_keys::payout_check, check_value(w, now, w.payout));
  set_checked(ini, player, save_keys::charges, save_keys::charges_check, state.charges, w, w.charges);
  if (valid_save_id(state.save_id)) ini.set(player, save_keys::save_id, state.save_id);
  for (int i = 0; i < building_count; ++i) {
    std::string flag = owned_at_start(i) ? "1" : "0";
    std::string level = "1";
    if (buildings_from_state) {
      if (auto it = state.saved_buildings.find(building_flag_key(i)); it != state.saved_buildings.end())
        flag = it->second;
      if (auto it = state.saved_buildings.find(building_level_key(i)); it != state.saved_buildings.end())
        level = it->second;
    }
    ini.set(building, building_flag_key(i), flag);
    ini.set(building, building_check_key(i), check_value(w, flag, w.flag[i]));
    ini.set(building, building_level_key(i), level);
    ini.set(building, level_check_key(i), check_value(w, level, w.level[i]));
  }
  return ini;
}

Files::PlayerRead read_save(Game& game) {
  Files::PlayerRead r = game.files.read_player_file(save_path(game), save_file_limit, whole_save_text);
  log_storage_notes(game);
  return r;
}

// The save as it stands, for an update of some of its keys. When it is gone, unreadable or
// damaged beyond its good copy mid-run it is rebuilt from the state in memory, so an update
// never leaves a file that the next start would punish with a reset. (An unreadable file is
// not written over: the rebuilt save waits in memory until the file reads again.)
IniFile current_save(Game& game, const CheckWords& w) {
  const Files::PlayerRead r = read_save(game);
  if (!r.bytes.empty() && r.outcome != ReadOutcome::refused) return IniFile::parse(r.bytes);
  game.log("Storage: player_data.ini " + std::string(read_outcome_name(r.outcome)) +
           "; rebuilt from the game in memory");
  return full_save(game, w, stamp_clock(game), /*buildings_from_state=*/true);
}

// What failed its check, which decides how the save is reset (the log keeps the letters A, B
// and C that the earlier saves' logs used).
enum class Reset { building_check_failed, money_or_level_check_failed, charges_check_failed };

// The wheel level and charges as the file holds them, before any check: nullopt for a key
// that is missing or holds no number.
struct UncheckedValues {
  std::optional<double> wheel_level, charges;
};

std::optional<double> number_under(const IniFile& ini, std::string_view section, std::string_view key) {
  double v = 0;
  if (!ini.has(section, key) || !parse_number(ini.get_string(section, key, ""), v)) return std::nullopt;
  return v;
}

// A whole number in [lo, hi], else `fallback`.
double whole_in_range(std::optional<double> v, double lo, double hi, double fallback) {
  if (!v || !std::isfinite(*v) || *v != std::floor(*v) || *v < lo || *v > hi) return fallback;
  return *v;
}

// Steps 1 to 12 of the load; the first failing check in the order of the steps decides the reset.
std::optional<Reset> load_checked(Game& game, const IniFile& ini, const CheckWords& w, UncheckedValues& read) {
  GameState& state = game.state;
  read.wheel_level = number_under(ini, player, "Wheel_Level");
  read.charges = number_under(ini, player, "PowerUp");
  // The save's id stays through a reset: the save is still this one. A file that lacks one (or
  // holds it garbled) keeps the run's own, if any; the first file that needs it gives it one.
  if (const std::string id = ini.get_string(player, save_keys::save_id, ""); valid_save_id(id)) state.save_id = id;
  state.saved_buildings.clear();
  const auto text = [&](std::string_view section, std::string_view key) {
    return ini.get_string(section, key, not_found);
  };
  state.building_money = ini.get_real(player, save_keys::building_money, 0);
  const std::string check_money = text(player, save_keys::building_money_check);
  state.wheel_money = ini.get_real(player, save_keys::wheel_money, 0);
  const std::string check_wheel = text(player, save_keys::wheel_money_check);
  state.wheel_money_shown = state.wheel_money;
  state.wheel_level = ini.get_real(player, save_keys::wheel_level, 0);
  const std::string check_level = text(player, save_keys::wheel_level_check);
  state.last_login = ini.get_real(player, save_keys::payout, 0);
  state.charges = ini.get_real(player, save_keys::charges, 0);
  const std::string check_power = text(player, save_keys::charges_check);

  std::optional<Reset> failed;
  for (int i = 0; i < building_count && !failed; ++i) {
    const std::string flag = text(building, building_flag_key(i));
    state.saved_buildings[building_flag_key(i)] = flag;
    if (text(building, building_check_key(i)) != check_value(w, flag, w.flag[i])) failed = Reset::building_check_failed;
    const std::string level = text(building, building_level_key(i));
    state.saved_buildings[building_level_key(i)] = level;
    if (text(building, level_check_key(i)) != check_value(w, level, w.level[i])) failed = Reset::building_check_failed;
  }
  if (failed) return failed;
  if (check_money != check_value(w, state.building_money, w.building_money)) return Reset::money_or_level_check_failed;
  if (check_wheel != check_value(w, state.wheel_money, w.wheel_money)) return Reset::money_or_level_check_failed;
  if (check_level != check_value(w, state.wheel_level, w.wheel_level)) return Reset::money_or_level_check_failed;
  if (check_power != check_value(w, state.charges, w.charges)) return Reset::charges_check_failed;
  return std::nullopt;
}

// Steps 13 and 14: the counters in play come from their stores. A store that is gone while the
// save exists is recreated (charges from the checked "PowerUp", played rounds 0).
void load_counters(Game& game) {
  GameState& state = game.state;
  if (auto load = read_charges(game)) {
    state.charges = *load;
  } else {
    game.log("load: charges store missing or unreadable; recreated from the save");
    save_charges(game);
  }
  if (auto games = read_played_rounds(game)) {
    state.played_rounds = *games;
  } else {
    game.log("load: played-games store missing or unreadable; recreated with 0");
    state.played_rounds = 0;
    save_played_rounds(game);
  }
}

void apply_reset(GameState& state, Reset r, const UncheckedValues& read) {
  state.saved_buildings.clear();
  switch (r) {
    case Reset::building_check_failed:  // wheel level and charges stay as read, unchecked, when play could give them
      state.building_money = 500;
      state.wheel_money = 500;
      state.wheel_level = whole_in_range(read.wheel_level, 1, highest_wheel_level, 1);
      state.charges = whole_in_range(read.charges, 0, most_charges, new_player_charges);
      break;
    case Reset::money_or_level_check_failed:
      state.building_money = 0;
      state.wheel_money = 300;
      state.wheel_level = 1;
      state.charges = 1;
      break;
    case Reset::charges_check_failed:
      state.building_money = 500;
      state.wheel_money = 500;
      state.wheel_level = 1;
      state.charges = 1;
      break;
  }
  state.wheel_money_shown = state.wheel_money;
  // A reset starts the played rounds anew, as a new player's.
  state.played_rounds = 0;
}

std::string_view reset_name(Reset r) {
  switch (r) {
    case Reset::building_check_failed: return "A";
    case Reset::money_or_level_check_failed: return "B";
    case Reset::charges_check_failed: return "C";
  }
  return "?";
}

std::string setting_text(const Game& game, std::string_view key) { return game.settings.get("checks", key); }

}  // namespace

HashInput::HashInput(double v) : text_(number_text(v)) {}

CheckWords check_words(const Game& game) {
  CheckWords w;
  w.salt = setting_text(game, "salt");
  double rounds = 0;
  if (parse_number(setting_text(game, "rounds"), rounds) && rounds >= 0 && rounds <= 1000)
    w.rounds = static_cast<int>(rounds);
  w.building_money = setting_text(game, "building_money");
  w.wheel_money = setting_text(game, "wheel_money");
  w.wheel_level = setting_text(game, "wheel_level");
  w.payout = setting_text(game, "payout");
  w.charges = setting_text(game, "charges");
  w.round_snapshot = setting_text(game, "round_snapshot");
  for (int k = 1; k <= building_count; ++k) {
    w.flag[k - 1] = setting_text(game, "flag" + std::to_string(k));
    w.level[k - 1] = setting_text(game, "level" + std::to_string(k));
  }
  return w;
}

namespace {
// Says which check settings are unusable, by key name only: the values are never logged.
void report_check_settings(Game& game, const CheckWords& w) {
  bool ascii = w.salt.size() == 10;
  for (unsigned char c : w.salt) ascii = ascii && c >= 0x20 && c < 0x7f;
  if (!ascii) game.log("Storage: [checks] salt is not 10 ASCII characters");
  double rounds = 0;
  if (!parse_number(setting_text(game, "rounds"), rounds) || rounds < 0 || rounds > 1000 ||
      rounds != static_cast<int>(rounds))
    game.log("Storage: [checks] rounds is not a whole number from 0 to 1000");
  const auto word = [&](const std::string& value, const std::string& key) {
    if (value.size() < 6 || value.size() > 13) game.log("Storage: [checks] " + key + " is not 6 to 13 characters");
  };
  word(w.building_money, "building_money");
  word(w.wheel_money, "wheel_money");
  word(w.wheel_level, "wheel_level");
  word(w.payout, "payout");
  word(w.charges, "charges");
  word(w.round_snapshot, "round_snapshot");
  for (int k = 1; k <= building_count; ++k) {
    word(w.flag[k - 1], "flag" + std::to_string(k));
    word(w.level[k - 1], "level" + std::to_string(k));
  }
}
}  // namespace

std::string check_value(const CheckWords& checks, const HashInput& value, const HashInput& word) {
  std::string digest = md5_hex(value.text() + word.text() + checks.salt);
  for (int r = 0; r < checks.rounds; ++r) digest = md5_hex(digest);
  return digest;
}

std::string check_value(const Game& game, const HashInput& value, const HashInput& word) {
  return check_value(check_words(game), value, word);
}

bool whole_save_text(std::string_view text) {
  if (!whole_ini_text(text)) return false;
  const IniFile ini = IniFile::parse(text);
  for (std::string_view key :
       {save_keys::building_money, save_keys::building_money_check, save_keys::wheel_money,
        save_keys::wheel_money_check, save_keys::wheel_level, save_keys::wheel_level_check, save_keys::payout,
        save_keys::payout_check, save_keys::charges, save_keys::charges_check})
    if (!ini.has(player, key)) return false;
  for (int i = 0; i < building_count; ++i)
    for (const std::string& key :
         {building_flag_key(i), building_check_key(i), building_level_key(i), level_check_key(i)})
      if (!ini.has(building, key)) return false;
  return true;
}

SaveAction& SaveAction::player() {
  player_ = true;
  return *this;
}

SaveAction& SaveAction::building_key(std::string_view key, std::string_view text, std::string_view check_key,
                                     std::string_view word) {
  building_keys_.push_back({std::string(key), std::string(text), std::string(check_key), std::string(word)});
  game_.state.saved_buildings.insert_or_assign(std::string(key), std::string(text));
  return *this;
}

SaveAction& SaveAction::building_owned(int i) {
  if (i < 0 || i >= building_count) return *this;
  return building_key(building_flag_key(i), "1", building_check_key(i), building_flag_word(game_, i));
}

SaveAction& SaveAction::building_level(int i, double level) {
  if (i < 0 || i >= building_count) return *this;
  return building_key(building_level_key(i), stored_number_text(level), level_check_key(i),
                      building_level_word(game_, i));
}

SaveAction& SaveAction::payout_stamp(int i) {
  if (i >= 0 && i < building_count) stamps_.push_back(i);
  return *this;
}

SaveAction& SaveAction::all_payout_stamps() {
  for (int i = 0; i < building_count; ++i) stamps_.push_back(i);
  return *this;
}

SaveAction& SaveAction::charges() {
  charges_ = true;
  return *this;
}

SaveAction& SaveAction::played_rounds() {
  played_ = true;
  return *this;
}

SaveAction& SaveAction::fresh_save() {
  fresh_ = true;
  return *this;
}

SaveAction& SaveAction::file(std::filesystem::path path, std::string content) {
  files_.emplace_back(std::move(path), std::move(content));
  return *this;
}

bool SaveAction::commit() {
  Game& game = game_;
  const CheckWords w = check_words(game);
  const double now = stamp_clock(game);
  std::vector<Files::FileWrite> writes;
  if (fresh_ && !valid_save_id(game.state.save_id)) game.state.save_id = new_save_id();
  if (fresh_ || player_ || !building_keys_.empty()) {
    IniFile ini = fresh_ ? full_save(game, w, now, /*buildings_from_state=*/false) : current_save(game, w);
    if (player_) set_player_keys(ini, game.state, w);
    for (const BuildingKey& b : building_keys_) {
      ini.set(building, b.key, b.text);
      ini.set(building, b.check_key, check_value(w, b.text, b.word));
    }
    writes.push_back({save_path(game), ini.serialize()});
    if (fresh_) game.state.last_login = now;
  }
  if (!stamps_.empty()) {
    IniFile stamps = stamps_to_update(game);
    for (int i : stamps_) set_payout_stamp(game, stamps, i, now);
    writes.push_back({game.files.save(save_keys::stamps_file), stamps.serialize()});
  }
  const auto counter = [&](std::string_view file, std::string_view key, double value) {
    nlohmann::json map = counter_map_to_update(game, file);
    map[std::string(key)] = value;
    writes.push_back({game.files.save(file), game.files.sealed(map)});
  };
  if (charges_ || fresh_) counter(save_keys::charges_file, save_keys::charges_key, game.state.charges);
  if (played_ || fresh_) counter(save_keys::played_rounds_file, save_keys::played_rounds_key, game.state.played_rounds);
  for (auto& [path, content] : files_) writes.push_back({path, content});
  const bool ok = game.files.commit(name_, std::move(writes));
  log_storage_notes(game);
  if (!ok) game.log("Storage: " + name_ + " cannot be written now; kept in memory and tried again");
  return ok;
}

bool save_player(Game& game) { return SaveAction(game, "money").player().commit(); }

bool save_new_player(Game& game) { return SaveAction(game, "fresh save").fresh_save().commit(); }

void load_player(Game& game) {
  const CheckWords w = check_words(game);
  report_check_settings(game, w);
  GameState& state = game.state;
  for (int resets = 0;; ++resets) {
    const Files::PlayerRead file = read_save(game);
    if (file.outcome == ReadOutcome::missing || (file.outcome == ReadOutcome::unreadable && file.bytes.empty())) {
      // Missing: only when a first start could not write its save. Unreadable: the file is
      // kept as it is and nothing is written over it; the game plays on in memory.
      game.log(file.outcome == ReadOutcome::missing
                   ? "load: player_data.ini missing; new-player values in memory"
                   : "load: player_data.ini exists but cannot be read; new-player values in memory, the file is kept");
      set_new_player_values(state);
      fill_initial_buildings(state);
      return;
    }
    // A damaged file without a good copy goes through the checks like an edited one.
    const std::optional<IniFile> ini = IniFile::parse(file.bytes);
    UncheckedValues read;
    const std::optional<Reset> reset = load_checked(game, *ini, w, read);
    if (!reset) {
      load_counters(game);
      // A damaged file without a good copy that still passed its checks was set aside: it is
      // written whole again from what it gave, or the next start would find no save at all.
      if (file.outcome == ReadOutcome::refused)
        game.files.commit(
            "repair",
            {{save_path(game), full_save(game, w, stamp_clock(game), /*buildings_from_state=*/true).serialize()}});
      return;
    }
    apply_reset(state, *reset, read);
    if (resets >= max_resets) {
      game.log("load: the reset save cannot be written; running on with the reset values in memory");
      fill_initial_buildings(state);
      return;
    }
    game.log("load: check failed, reset " + std::string(reset_name(*reset)));
    save_new_player(game);
  }
}

bool save_building_owned(Game& game, std::string_view flag_key, std::string_view check_key, std::string_view word) {
  return SaveAction(game, "building bought").building_key(flag_key, "1", check_key, word).commit();
}

bool save_building_level(Game& game, std::string_view level_key, double level, std::string_view check_key,
                         std::string_view word) {
  return SaveAction(game, "building level")
      .building_key(level_key, stored_number_text(level), check_key, word)
      .commit();
}

void load_or_create_save(Game& game) {
  // An unreadable file that reads again with other progress is loaded now, at a load.
  game.files.recheck_unreadable_at_load();
  log_storage_notes(game);
  if (game.files.has_file(save_path(game))) {
    load_player(game);
    return;
  }
  // The fresh save, both counters and the twelve stamps: a kill leaves all or nothing, and
  // nothing is a first start again.
  SaveAction(game, "first start").fresh_save().all_payout_stamps().commit();
  load_player(game);
}

std::string new_save_id() {
  // The system's source: a seeded game reproduces its draws, a save's id must not repeat.
  if (sodium_init() < 0) std::abort();
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

bool valid_save_id(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string building_flag_key(int i) { return std::to_string(i); }
std::string building_check_key(int i) { return std::string(save_keys::building_check_prefix) + std::to_string(i + 1); }
std::string building_level_key(int i) { return std::string(save_keys::level_prefix) + std::to_string(i + 1); }
std::string level_check_key(int i) { return std::string(save_keys::level_check_prefix) + std::to_string(i + 1); }
std::string building_flag_word(const Game& game, int i) {
  return i >= 0 && i < building_count ? check_words(game).flag[i] : std::string();
}
std::string building_level_word(const Game& game, int i) {
  return i >= 0 && i < building_count ? check_words(game).level[i] : std::string();
}

}  // namespace wt
