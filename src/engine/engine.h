#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/device.h"
#include "engine/room.h"
#include "engine/sprites.h"

namespace wt {

// A screen as the engine sees it: a number the game gives its screens; 0 is no screen.
using ScreenId = int;
inline constexpr ScreenId no_screen = 0;

// The frame loop: owns the platform's use, the instances and the run-long services. It knows
// nothing of the game played on it; a game builds on it (see core/game.h) and every object
// reaches it through its instance. There are no globals.
class Engine {
  std::string manifest_errors_;  // filled while `sprites` loads, so it comes first

 public:
  Engine(Device& device, const StoreKey& store_key);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  virtual ~Engine();

  Device& device;
  Files files;
  SpriteManifest sprites;
  Room room;

  // Screens: the starter creates a screen's controller; a change is queued to the frame's end.
  using ScreenStarter = std::function<void(ScreenId)>;
  void set_screen_starter_id(ScreenStarter s) { starter_ = std::move(s); }
  void goto_screen_id(ScreenId s) { pending_ = s; }
  void start_id(ScreenId first);  // enters the first screen at once
  ScreenId screen_id() const { return screen_; }

  // One frame: timers, input notifications, updates, end-of-frame pass, removal, drawing,
  // then the queued change of screen.
  void frame();
  bool running() const { return !device.ending(); }
  std::uint64_t frame_number() const { return frame_; }
  int frame_rate() const { return device.frame_rate(); }

  // Randomness: seeded from the platform's clock seed by randomize().
  void randomize() { rng_.seed(device.clock_seed()); }
  void seed(std::uint64_t s) { rng_.seed(s); }
  double random(double n);  // uniform in [0, n)
  int irandom(int n);       // whole number in [0, n]
  std::mt19937_64& rng() { return rng_; }

  void log(std::string_view line) { device.log(line); }
  void log_unsaved(std::string_view line) { device.log_unsaved(line); }

  // The logical display: 1440 across and as tall as the display's aspect gives.
  double room_width = 1440, room_height = 2560;

  // Skips drawing (benchmarks of pure logic, fast headless runs).
  bool draw_enabled = true;

 protected:
  // What the game tells the canvas at the start of each frame's drawing, before any draw.
  virtual void before_draws(Canvas&) {}

 private:
  void change_screen();
  ScreenStarter starter_;
  ScreenId screen_ = no_screen;
  ScreenId pending_ = no_screen;
  std::uint64_t frame_ = 0;
  std::mt19937_64 rng_{1};
  std::vector<InputEvent> events_;
  std::vector<Instance*> draw_list_;
};

}  // namespace wt
