/*
 * Prepares display, language and the shared objects, then requests the city screen. The display
 * size flows into the window and the logical room size, and the language code selects the text
 * table that loadLang reads.
 */
#include "shell/init_start.h"

#include "platform/game.h"
#include "shell/Device_Closeapp.h"
#include "shell/gg_settings.h"
#include "shell/lang.h"
#include "shell/layout.h"
#include "shell/mouse_control.h"
#include "storage/side_stores.h"

namespace wt {

void init_start::on_create() { init_game(game()); }

void init_game(Game& game) {
  Platform& p = game.platform;
  p.set_direct_drawing();

  DisplaySize d = usable_display(p.os(), p.display_width(), p.display_height());
  if (p.os() == OsType::desktop) p.set_window_size(d.width, d.height);

  game.room_width = logical_width;
  game.room_height = logical_height(d.width, d.height);
  p.set_logical_size(game.room_width, game.room_height);

  game.gs.Game_Lang = language_code(p.language());
  loadLang(game);

  // Created only when absent, so running start-up again adds no second settings object.
  if (!game.room.exists<gg_settings>()) game.room.create<gg_settings>(0, 0);
  sound_settings(game);
  if (!game.room.exists<Device_Closeapp>()) game.room.create<Device_Closeapp>(0, 0);
  mouseInitHandler(game);
  game.goto_screen(Screen::happy_wheel);
}

}  // namespace wt
