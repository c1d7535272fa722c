#include "shell/play_room.h"

#include <algorithm>

#include "board/board_layout.h"
#include "board/wheel_objects.h"
#include "platform/game.h"
#include "shell/gg_settings.h"
#include "shell/mouse_control.h"
#include "shell/music.h"

namespace wt {

void play_room::on_create() {
  depth = play_room_depth;
  kat.clear();
  kat_spez.clear();
  start_play_room(game());
  start_screen_music(game(), SoundId::music_wheel, SoundId::music_city);
}

void start_play_room(Game& game) {
  game.randomize();
  add_objects_for_mouse_handler(game);
  create_wheel_objects(game);
  create_search_word(game);
  game.platform.set_gain(SoundId::music_wheel, wheel_music_gain);
}

void wheel_screen_setup(Game& game) {
  game.platform.release_textures();
  game.platform.set_power_saving(false);
}

void play_room::on_draw(Canvas& c) {
  const GameState& g = gs();
  const double w = game().room_width, h = game().room_height;
  // Stretched over the screen; a background wider than the screen keeps its aspect and is
  // centred instead, so tall phones crop its sides rather than squeeze it.
  if (game().sprites.find("wheel_bg")) {
    const double bw = std::max(w, g.BgScaledWidth);
    c.sprite_stretched("wheel_bg", 0, (w - bw) / 2, g.BgYoffset, bw, h - g.BgYoffset);
  }
  c.sprite("board_wall", 0, w / 2, board_wall_top);
  c.sprite("hud_frame", 0, w / 2, 0);
  TextStyle head;
  head.font = Font::heading;
  head.color = gg_settings::col_w_green;
  c.text(kat, w / 2, kat_y, head);
  TextStyle sub;
  sub.font = Font::body;
  sub.color = gg_settings::col_w_red;
  // The dark red needs a light rim to read on the dark frame.
  sub.effect = TextEffect::outline;
  sub.effect_color = Color{255, 236, 214};
  sub.effect_size = 2;
  c.text(kat_spez, w / 2, kat_spez_y, sub);
}

}  // namespace wt
