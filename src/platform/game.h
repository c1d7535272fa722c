#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/room.h"
#include "platform/sprites.h"
#include "shell/game_state.h"

namespace wt {

enum class Screen { none, init, happy_wheel, play };
std::string_view screen_name(Screen s);

// Configuration values from assets/settings.ini.
struct Settings {
  IniFile ini;
  std::string get(std::string_view section, std::string_view key) const {
    return ini.get_string(section, key, "");
  }
};

// Owns the platform's use, the instances, the game state and the run-long services.
// There are no globals: every object reaches the game through its instance.
class Game {
  std::string manifest_errors_;  // filled while `sprites` loads, so it comes first

 public:
  Game(Platform& platform, Settings settings);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  Platform& platform;
  Settings settings;
  Files files;
  SpriteManifest sprites;
  Room room;
  GameState gs;

  // Screens: the starter creates a screen's controller; a change is queued to the frame's end.
  using ScreenStarter = std::function<void(Game&, Screen)>;
  void set_screen_starter(ScreenStarter s) { starter_ = std::move(s); }
  void goto_screen(Screen s) { pending_ = s; }
  void start(Screen first);  // enters the first screen at once
  Screen screen() const { return screen_; }

  // One frame: timers, input notifications, updates, end-of-frame pass, removal, drawing,
  // then the queued change of screen.
  void frame();
  bool running() const { return !platform.ending(); }
  std::uint64_t frame_number() const { return frame_; }
  int room_speed() const { return platform.frame_rate(); }

  // Randomness: seeded from the platform's clock seed by randomize().
  void randomize() { rng_.seed(platform.clock_seed()); }
  void seed(std::uint64_t s) { rng_.seed(s); }
  double random(double n);  // uniform in [0, n)
  int irandom(int n);       // whole number in [0, n]
  std::mt19937_64& rng() { return rng_; }

  void log(std::string_view line) { platform.log(line); }

  // The logical display: 1440 across and as tall as the display's aspect gives.
  double room_width = 1440, room_height = 2560;

  // Skips drawing (benchmarks of pure logic, fast headless runs).
  bool draw_enabled = true;

 private:
  void change_screen();
  ScreenStarter starter_;
  Screen screen_ = Screen::none;
  Screen pending_ = Screen::none;
  std::uint64_t frame_ = 0;
  std::mt19937_64 rng_{1};
  std::vector<InputEvent> events_;
  std::vector<Instance*> draw_list_;
};

// A game's store key from its settings: [storage] key, 64 hexadecimal digits.
StoreKey store_key_from(const Settings& s);
Settings load_settings(const std::filesystem::path& file);

}  // namespace wt
