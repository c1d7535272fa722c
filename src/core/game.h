#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/cover_rules.h"
#include "core/game_state.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "platform/platform.h"

namespace wt {

class game_settings;

// The game's three screens: start-up, the city, and the wheel screen where a round is played.
enum class Screen : ScreenId { none = no_screen, startup, city, wheel };
std::string_view screen_name(Screen s);

// Configuration values from assets/settings.ini.
struct Settings {
  IniFile ini;
  std::string get(std::string_view section, std::string_view key) const { return ini.get_string(section, key, ""); }
};

// A game's store key from its settings: [storage] store_key, 64 hexadecimal digits.
StoreKey store_key_from(const Settings& s);
// The shipped settings.ini; load_settings(file) reads another copy (tests, tools).
Settings load_settings(const ShippedData& shipped);
Settings load_settings(const std::filesystem::path& file);

// The game on top of the engine's frame loop: its configuration, its state and its screens.
class Game : public Engine {
 public:
  Game(Platform& platform, Settings settings);
  // Destroy handlers of the game's objects may reach its state: they run here, while it exists.
  ~Game() override;

  Platform& platform;
  Settings settings;
  GameState state;
  // The popups and dialogs open now (core/screen_cover.h asks them).
  OpenCovers covers;
  // The run-long settings object (core/game_settings.h), made at start-up and kept all run.
  // Reaching it while it does not exist is a fault of the program: throws std::logic_error.
  game_settings& settings_object();
  const game_settings& settings_object() const;

  using ScreenStarter = std::function<void(Game&, Screen)>;
  void set_screen_starter(ScreenStarter s);
  void goto_screen(Screen s) { goto_screen_id(static_cast<ScreenId>(s)); }
  void start(Screen first) { start_id(static_cast<ScreenId>(first)); }
  Screen screen() const { return static_cast<Screen>(screen_id()); }

 protected:
  // The canvas hears of the popups' declarations (covers) each frame.
  void before_draws(Canvas& c) override;
};

}  // namespace wt
