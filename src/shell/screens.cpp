#include "shell/screens.h"

#include "platform/game.h"
#include "shell/gg_settings.h"
#include "shell/mouse_control.h"

namespace wt {

void install_screens(Game& game) {
  game.set_screen_starter([](Game& g, Screen s) {
    if (s == Screen::init) {
      if (!g.room.exists<gg_settings>()) g.room.create<gg_settings>(0, 0);
      mouseInitHandler(g);
      g.goto_screen(Screen::happy_wheel);
    }
  });
}

}  // namespace wt
