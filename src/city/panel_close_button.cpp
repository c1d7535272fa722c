#include "city/panel_close_button.h"

#include "city/detail_panel.h"
#include "core/game.h"
#include "core/screen_cover.h"
#include "core/depths.h"

namespace wt {

void panel_close_button::on_create() {
  sprite = "detail_close";
  depth = city_depth::detail_panel_controls;
}

void panel_close_button::on_step() {
  // Rides on the panel's top right corner while it slides.
  if (const detail_panel* p = room().get<detail_panel>(panel_id)) {
    x = p->x + p->half_width();
    y = p->y - p->half_height();
  }
}

bool panel_close_button::under_popup() const {
  return cover_open(game(), Cover::level_up_popup) || cover_open(game(), Cover::building_money_popup);
}

void panel_close_button::on_tap() {
  image_index = 1;
  pressed = true;
}

void panel_close_button::on_release() {
  image_index = 0;
  if (!pressed) return;
  pressed = false;
  if (detail_panel* p = room().get<detail_panel>(panel_id)) p->start_slide_out();
}

void panel_close_button::on_global_release(double px, double py) {
  // A finger lifted elsewhere shows the button up again; it stays armed, as every
  // act-on-release button of the game does.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void panel_close_button::on_draw(Canvas& c) {
  if (!visible) return;
  const bool pale = under_popup();
  c.sprite(sprite, static_cast<int>(image_index), x, y, xscale, yscale, angle, pale ? 0.45 : alpha,
           pale ? Color{150, 150, 150} : blend);
}

void panel_close_button::on_destroy() {
  if (detail_panel* p = room().get<detail_panel>(panel_id)) p->close();
}

}  // namespace wt
