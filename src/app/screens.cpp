/*
 * Registers the one function that fills the room when a screen starts. City and wheel are built in
 * the same order: the controller, then the finishing call, then a watcher for the OS pause.
 * Screen::none creates nothing.
 */
#include "app/screens.h"

#include "core/game.h"
#include "app/pause_watcher.h"
#include "app/city_screen.h"
#include "app/startup.h"
#include "app/wheel_screen.h"

namespace wt {

void install_screens(Game& game) {
  game.set_screen_starter([](Game& g, Screen s) {
    switch (s) {
      case Screen::startup:
        g.room.create<startup_screen>(0, 0);
        g.platform.release_textures();
        break;
      case Screen::city:
        g.room.create<city_screen_controller>(0, 0);
        finish_city_screen(g);
        g.room.create<pause_watcher>(0, 0);
        break;
      case Screen::wheel:
        g.room.create<wheel_screen_controller>(0, 0);
        finish_wheel_screen(g);
        g.room.create<pause_watcher>(0, 0);
        break;
      case Screen::none: break;
    }
  });
}

}  // namespace wt
