#include "app/wheel_screen.h"

#include <algorithm>

#include "board/board_layout.h"
#include "round/round_objects.h"
#include "round/round_keeper.h"
#include "storage/round_snapshot.h"
#include "core/palette.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "app/tap_registry.h"
#include "engine/tap_dispatcher.h"
#include "core/music.h"
#include "core/depths.h"
#include "wheel/wheel.h"
#include "core/layout.h"

namespace wt {

void wheel_screen_controller::on_create() {
  depth = wheel_screen_depth::background;
  state().category_label.clear();
  state().subcategory_label.clear();
  build_wheel_screen(game());
  start_screen_music(game(), SoundId::music_wheel, SoundId::music_city);
}

void build_wheel_screen(Game& game) {
  game.randomize();
  register_tappable_kinds(game);
  create_round_objects(game);
  if (game_settings& s = game.settings_object(); s.resume_round) {
    s.resume_round = false;
    const std::optional<RoundSnapshot> snapshot = read_round_snapshot(game);
    if (snapshot && snapshot->phase != RoundSnapshot::Phase::judged && resume_round(game, *snapshot)) {
      game.platform.set_gain(SoundId::music_wheel, wheel_music_gain);
      return;
    }
  }
  draw_and_lay_out_word(game);
  // The price was taken from the wheel money in memory; it reaches the save only together with
  // the round's first snapshot.
  commit_round_start(game);
  game.platform.set_gain(SoundId::music_wheel, wheel_music_gain);
}

void finish_wheel_screen(Game& game) {
  game.platform.release_screen_images();
  game.platform.set_power_saving(false);
}

void wheel_screen_controller::on_draw(Canvas& c) { draw_wheel_screen(c, game()); }

void prepare_wheel_screen_art(Canvas& c, const Game& game) {
  PreparingCanvas ahead(c);
  draw_wheel_screen(ahead, game);
  draw_wheel_body(ahead, 0, 0, 0);
  static_cast<Canvas&>(ahead).sprite(wheel_glow_sprite, 0, 0, 0, wheel_draw_scale, wheel_draw_scale);
}

void draw_wheel_screen(Canvas& c, const Game& game) {
  const GameState& g = game.state;
  const double w = game.room_width, h = game.room_height;
  // Stretched over the screen; a background wider than the screen keeps its aspect and is
  // centred instead, so tall phones crop its sides rather than squeeze it.
  if (game.sprites.find("wheel_bg")) {
    const double bw = std::max(screen_span(game).width(), g.background_width);
    // A unit past the side and bottom edges: a stretched image's last pixel column or row
    // may round away.
    c.sprite_stretched("wheel_bg", 0, (w - bw) / 2 - 1, g.background_y, bw + 2, h + 1 - g.background_y);
  }
  // The head and the board keep below the screen's covered top; the background reaches under it.
  const double top = usable_top(game);
  c.sprite("board_wall", 0, w / 2, board_wall_top(game));
  c.sprite("hud_frame", 0, w / 2, top);
  TextStyle head;
  head.font = Font::heading;
  head.color = palette::category_green;
  c.text(g.category_label, w / 2, top + category_y, head);
  TextStyle sub;
  sub.font = Font::body;
  sub.color = palette::subcategory_red;
  // The dark red needs a light rim to read on the dark frame.
  sub.effect = TextEffect::outline;
  sub.effect_color = Color{255, 236, 214};
  sub.effect_size = 2;
  c.text(g.subcategory_label, w / 2, top + subcategory_y, sub);
}

}  // namespace wt
