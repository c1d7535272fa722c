/*
 * Installs the function that fills the room for a screen: controller first, then the screen's
 * set-up, then calc_time on the city and wheel screens.
 */
#include "shell/screens.h"

#include "platform/game.h"
#include "shell/calc_time.h"
#include "shell/init_game_area.h"
#include "shell/init_start.h"
#include "shell/play_room.h"

namespace wt {

void install_screens(Game& game) {
  game.set_screen_starter([](Game& g, Screen s) {
    switch (s) {
      case Screen::init:
        g.room.create<init_start>(0, 0);
        g.platform.release_textures();
        break;
      case Screen::happy_wheel:
        g.room.create<init_game_area>(0, 0);
        // Follows the controller, whose on_create may start the music that this sets to its
        // starting gain.
        city_screen_setup(g);
        g.room.create<calc_time>(0, 0);
        break;
      case Screen::play:
        g.room.create<play_room>(0, 0);
        wheel_screen_setup(g);
        g.room.create<calc_time>(0, 0);
        break;
      case Screen::none: break;
    }
  });
}

}  // namespace wt
