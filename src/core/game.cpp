/*
 * Sets up and tears down the game around its engine: loads settings, derives the store key from
 * them, and gives access to the run-long settings object. Before drawing it tells the canvas what
 * the open covers hide or block.
 */
#include "core/game.h"

#include "core/screen_cover.h"
#include <stdexcept>

#include "core/game_settings.h"

namespace wt {

std::string_view screen_name(Screen s) {
  switch (s) {
    case Screen::startup: return "startup";
    case Screen::city: return "city";
    case Screen::wheel: return "wheel";
    case Screen::none: return "none";
  }
  return "none";
}

Settings load_settings(const std::filesystem::path& file) {
  // When nothing can be read, the settings stay as constructed and no error is raised.
  Settings s;
  if (auto ini = Files::read_ini(file)) s.ini = std::move(*ini);
  return s;
}

Settings load_settings(const ShippedData& shipped) {
  Settings s;
  if (auto ini = shipped.read_ini(shipped_settings_file)) s.ini = std::move(*ini);
  return s;
}

StoreKey store_key_from(const Settings& s) {
  StoreKey key{};
  parse_store_key(s.get("storage", "store_key"), key);
  return key;
}

// Instances go while the game's members still exist, since this body runs before member
// destruction.
Game::~Game() {
  room.each([](Instance& i) { i.destroy(); });
  room.remove_destroyed();
}

// The base is initialised first, so the key is read from st before st is moved into settings.
Game::Game(Platform& p, Settings st) : Engine(p, store_key_from(st)), platform(p), settings(std::move(st)) {
  StoreKey probe{};
  if (!parse_store_key(settings.get("storage", "store_key"), probe))
    p.log("settings: [storage] store_key is missing or not 64 hexadecimal digits; stores use a fallback key");
}

void Game::before_draws(Canvas& c) { c.set_covers(screen_covered(*this), covers.any(room, &CoverRule::traps_input)); }

namespace {
[[noreturn]] void settings_object_missing() {
  throw std::logic_error("the run-long settings object (game_settings) is missing: it is made at start-up");
}
}  // namespace

game_settings& Game::settings_object() {
  if (game_settings* s = room.find<game_settings>()) return *s;
  settings_object_missing();
}

const game_settings& Game::settings_object() const {
  if (const game_settings* s = room.find<game_settings>()) return *s;
  settings_object_missing();
}

void Game::set_screen_starter(ScreenStarter s) {
  // The stored callback captures this, so the game must stay at the same address.
  set_screen_starter_id([this, s = std::move(s)](ScreenId id) { s(*this, static_cast<Screen>(id)); });
}

}  // namespace wt
