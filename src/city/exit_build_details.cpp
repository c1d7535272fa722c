#include "city/exit_build_details.h"

#include "city/build_details.h"
#include "platform/game.h"

namespace wt {

void exit_build_details::on_create() {
  sprite = "detail_close";
  depth = build_details::controls_depth;
}

void exit_build_details::on_step() {
  // Rides on the panel's top right corner while it slides.
  if (const build_details* p = room().get<build_details>(panel_id)) {
    x = p->x + p->half_width();
    y = p->y - p->half_height();
  }
}

void exit_build_details::on_tap() {
  image_index = 1;
  pressed = 1;
}

void exit_build_details::on_release() {
  image_index = 0;
  if (!pressed) return;
  pressed = 0;
  if (build_details* p = room().get<build_details>(panel_id)) p->start_slide_out();
}

void exit_build_details::on_global_release(double px, double py) {
  // A finger lifted elsewhere shows the button up again; it stays armed, as every
  // act-on-release button of the game does.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void exit_build_details::on_destroy() {
  if (build_details* p = room().get<build_details>(panel_id)) p->close();
}

}  // namespace wt
