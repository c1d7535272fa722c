#include "app/start_button.h"

#include "app/legal_link.h"
#include "city/city_setup.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "storage/round_snapshot.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"

namespace wt {

void start_button::on_create() {
  sprite = sprite_name;
  depth = start_depth::button;
  xscale = yscale = creation_scale;
  for (int type = 1; type <= 3; ++type) {
    legal_link& link =
        room().create<legal_link>(x + (type - 2) * 1.5 * legal_link::link_width, y + links_below, type, false);
    link.depth = start_depth::button;
  }
}

void start_button::on_step() {
  if (!visible) return;  // hidden while the start screen waits for its art: first shown at its first size
  pulse.step();
  xscale = yscale = creation_scale * pulse.factor();
}

void start_button::on_tap() {
  schedule_badge_checks(game(), 1);
  for (legal_link* link : room().all<legal_link>())
    if (!link->follows_popup) link->destroy();
  for (start_screen* s : room().all<start_screen>()) s->destroy();
  // The start screen's large images are not drawn again this run; the city behind it was not
  // drawn yet (it was covered), so releasing now costs nothing and lowers the peak memory.
  game().platform.release_screen_images();
  resume_kept_round();
  destroy();
}

void start_button::resume_kept_round() {
  // A round the app was closed or killed in goes on where it was left; a judged one was paid
  // with its verdict and only its snapshot is left to clear.
  const std::optional<RoundSnapshot> snapshot = read_round_snapshot(game());
  if (!snapshot) return;
  if (snapshot->phase == RoundSnapshot::Phase::judged) {
    game().log("Round snapshot of a judged round: it was paid, the city opens");
    remove_round_snapshot(game());
    return;
  }
  game_settings& s = game().settings_object();
  s.resume_round = true;
  s.started = 1;
  state().city_buildings.clear();
  game().goto_screen(Screen::wheel);
}

void start_button::on_draw(Canvas& c) {
  Instance::on_draw(c);
  TextStyle t;
  t.font = Font::heading;
  t.scale = xscale / 2;
  t.color = palette::menu_purple;
  c.text(text_for(game(), label_key), x, y, t);
}

}  // namespace wt
