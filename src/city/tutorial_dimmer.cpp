/*
 * Dims and covers the screen during the tutorial and closes it on a tap. Removing the dimmer by
 * another route takes the panels along too.
 */
#include "city/tutorial_dimmer.h"

#include "city/tutorial_panel.h"
#include "core/game.h"
#include "core/screen_cover.h"
#include "core/depths.h"

namespace wt {

void tutorial_dimmer::on_create() {
  depth = city_depth::tutorial_dimmer;
  cover_screen(*this);
  cover_with(*this, Cover::tutorial);
}

void tutorial_dimmer::on_tap() { close_tutorial(game()); }

void tutorial_dimmer::on_destroy() {
  for (tutorial_panel* p : room().all<tutorial_panel>()) p->destroy();
}

void tutorial_dimmer::on_draw(Canvas& c) {
  draw_dimming(*this, c, 0.7);
}

}  // namespace wt
