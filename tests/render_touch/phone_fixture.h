#pragma once
// The whole game on the real SDL platform (offscreen driver, software renderer), fed with SDL
// events pushed the way a phone's system delivers them: fingers and app events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/start_button.h"
#include "city/tutorial_panel.h"
#include "app/app.h"
#include "city/building.h"
#include "core/game.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"
#include "support/test_dir.h"

namespace wt::test {

struct PhoneRun {
  std::filesystem::path save_dir = fresh_test_dir("phone");
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Game> game;

  explicit PhoneRun(bool audio = false, int w = 1080, int h = 1920) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlOptions o;
    o.options.display_w = w;
    o.options.display_h = h;
    o.options.os = OsType::android;
    o.options.os_given = true;
    o.options.save_dir = save_dir;
    o.paced = false;
    o.audio = audio;
    o.offscreen = true;
    std::string error;
    platform = make_sdl_platform(o, error);
    if (!platform) {
      ADD_FAILURE() << error;
      return;
    }
    game = make_game(*platform);
    game->start(Screen::startup);
  }
  ~PhoneRun() {
    game.reset();
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(save_dir, ec);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame();
  }
  bool run_until(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit && !done(); ++i) game->frame();
    return done();
  }
  // Taps away, with a finger, what covers the city on the first entry of a run: the start
  // screen's button, then the tutorial of a first start.
  void pass_start_screen() {
    if (const start_button* start = game->room.find<start_button>()) {
      // Copied: the press already removes the start screen with its button.
      const double x = start->x, y = start->y;
      finger(SDL_FINGERDOWN, 90, x, y);
      frames(1);
      finger(SDL_FINGERUP, 90, x, y);
      frames(3);
    }
    if (game->room.exists<tutorial_panel>()) {
      finger(SDL_FINGERDOWN, 91, game->room_width / 2, game->room_height / 2);
      frames(1);
      finger(SDL_FINGERUP, 91, game->room_width / 2, game->room_height / 2);
      frames(3);
    }
  }
  building* city_building(int type) {
    auto& ids = game->state.city_buildings;
    return static_cast<std::size_t>(type) < ids.size() ? game->room.get<building>(ids[static_cast<std::size_t>(type)])
                                                       : nullptr;
  }

  // Window fractions of a logical point, as a finger event carries them.
  double fraction_x(double x) const { return platform->sdl_canvas().to_px_x(x) / platform->output_width(); }
  double fraction_y(double y) const { return platform->sdl_canvas().to_px_y(y) / platform->output_height(); }

  void finger(Uint32 type, SDL_FingerID id, double x, double y, SDL_TouchID touch = 1) const {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(fraction_x(x));
    e.tfinger.y = static_cast<float>(fraction_y(y));
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
  }
  // A mouse event at a logical point; `which` SDL_TOUCH_MOUSEID marks one SDL made from a finger.
  void mouse(Uint32 type, double x, double y, Uint32 which) const {
    SDL_Event e{};
    e.type = type;
    const int px = static_cast<int>(platform->sdl_canvas().to_px_x(x)),
              py = static_cast<int>(platform->sdl_canvas().to_px_y(y));
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = px;
      e.motion.y = py;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = px;
      e.button.y = py;
    }
    SDL_PushEvent(&e);
  }
  static void app_event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
};

}  // namespace wt::test
