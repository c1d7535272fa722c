/*
 * Fits the logical room to the display, sets the language, loads the texts and creates the objects
 * the run needs once, then asks for the city screen. Settings, back key guard and save notice are
 * looked up before they are created, so none of them is doubled.
 */
#include "app/startup.h"

#include "ads/video_request.h"
#include "core/game.h"
#include "app/back_key_guard.h"
#include "app/save_failure_notice.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "core/layout.h"
#include "engine/tap_dispatcher.h"
#include "storage/side_stores.h"
#include "words/word_select.h"

namespace wt {

void startup_screen::on_create() { start_up(game()); }

game_settings& ensure_game_settings(Game& game) {
  if (game_settings* s = game.room.find<game_settings>()) return *s;
  game_settings& s = game.room.create<game_settings>(0, 0);
  // Wired only on creation; a settings object that is found keeps the loader it has.
  s.load_word_lists = load_no_repeat_lists;
  return s;
}

void start_up(Game& game) {
  Platform& p = game.platform;
  p.set_direct_drawing();

  DisplaySize d = usable_display(p.os(), p.display_width(), p.display_height());
  if (p.os() == OsType::desktop) p.set_window_size(d.width, d.height);

  game.room_width = logical_width;
  game.room_height = logical_height(d.width, d.height);
  const double left = logical_left(d.width, d.height, game.room_height);
  game.state.screen_left = left;
  // The view is room_width - 2 * left units wide and starts at left, so it stays centred on the
  // room: a left of -50 shows 50 more units on either side.
  p.set_logical_size(game.room_width - 2 * left, game.room_height);
  p.set_logical_left(left);
  // The desktop's own window has no covered edges; an emulated or real phone may.
  game.state.safe_area = logical_safe_area(p.safe_area(), d.height, game.room_height);

  game.state.language = language_code(p.language());
  load_texts(game);

  ensure_game_settings(game);
  load_sound_switches(game);
  if (!game.room.exists<back_key_guard>()) game.room.create<back_key_guard>(0, 0);
  if (!game.room.exists<save_failure_notice>()) game.room.create<save_failure_notice>(0, 0);
  ensure_video_request_router(game);
  create_tap_dispatcher(game);
  game.goto_screen(Screen::city);
}

}  // namespace wt
