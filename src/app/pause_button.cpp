#include "app/pause_button.h"

#include "app/pause_blocker.h"
#include "app/pause_popup.h"
#include "core/game.h"
#include "core/depths.h"
#include "core/layout.h"

namespace wt {

void pause_button::on_create() {
  sprite = "pause_button";
  depth = city_depth::pause_button;
}

void pause_button::on_tap() {
  image_index = 1;
  if (room().exists<pause_blocker>()) return;
  press.pressed = true;
}

void pause_button::on_global_press(double, double) {
  // Every press disarms; the tap dispatch later in the same frame arms it again only when the
  // press is its own. A release then belongs to the press before it: an armed button left
  // from an earlier drag-off cannot act under a panel opened since (its blocker took the press).
  press.pressed = false;
}

void pause_button::on_release() {
  if (!press.release(*this)) return;
  const double w = game().room_width, h = game().room_height;
  room().create<pause_blocker>(w / 2, h / 2);
  room().create<pause_popup>(w / 2, -1.5 * h);
}

void pause_button::on_global_release(double px, double py) {
  // A finger lifted elsewhere shows the button up again; it stays armed until the next press.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void create_pause_button(Game& game) {
  double w = 130, h = 130;
  if (const SpriteInfo* s = game.sprites.find("pause_button")) w = s->width, h = s->height;
  game.room.create<pause_button>(usable_right(game) - pause_button::edge_gap - w / 2,
                                 usable_top(game) + pause_button::edge_gap + h / 2);
}

}  // namespace wt
