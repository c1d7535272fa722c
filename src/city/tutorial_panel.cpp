/*
 * Creates, draws and closes the first-start tutorial. The panel and its dimmer are separate
 * objects made together, and a tap on either ends in close_tutorial, which removes both and then
 * releases textures.
 */
#include "city/tutorial_panel.h"

#include "city/tutorial_dimmer.h"
#include "core/game.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"

namespace wt {

void tutorial_panel::on_create() {
  sprite = "tutorial_panel";
  depth = city_depth::tutorial_panel;
  xscale = yscale = panel_scale;
}

void tutorial_panel::on_tap() { close_tutorial(game()); }

void close_tutorial(Game& game) {
  // Removing a dimmer already destroys the panels; the second loop catches a panel that has no
  // dimmer.
  for (tutorial_dimmer* d : game.room.all<tutorial_dimmer>()) d->destroy();
  for (tutorial_panel* p : game.room.all<tutorial_panel>()) p->destroy();
  // Shown once per device: its large panel need not stay in memory.
  game.platform.release_textures();
}

void tutorial_panel::on_draw(Canvas& c) {
  Instance::on_draw(c);
  const SpriteInfo* s = game().sprites.find(sprite);
  // Texts and picture sit at fractions of the scaled height, measured from the top edge. With a
  // height of 560 and a scale of 2, half is 560 and the heading lies 0.14 * 1120 = 156.8 below the
  // top.
  const double half = (s ? s->height : 560) * yscale / 2;
  const double top = y - half;
  TextStyle heading;
  heading.font = Font::heading;
  heading.scale = xscale / 2;
  heading.color = palette::menu_purple;
  c.text(text_for(state(), "tut1"), x, top + 0.14 * half * 2, heading);
  TextStyle line;
  line.font = Font::body;
  line.scale = xscale / 2;
  line.color = palette::menu_pink;
  c.text(text_for(state(), "tut2"), x, top + 0.25 * half * 2, line);
  c.sprite("tutorial_picture", 0, x, top + 0.56 * half * 2, xscale / 2, yscale / 2);
  heading.color = palette::menu_pink;
  c.text(text_for(state(), "tut3"), x, top + 0.87 * half * 2, heading);
}

void create_tutorial(Game& game) {
  const double w = game.room_width, h = game.room_height;
  game.room.create<tutorial_dimmer>(w / 2, h / 2);
  game.room.create<tutorial_panel>(w / 2, h / 2);
}

}  // namespace wt
