/*
 * Closes the level-up popup through the button's own removal. A release over the armed button
 * destroys it, and on_destroy then takes down the popup and the blocker, so removing the button by
 * another route cleans up the same way.
 */
#include "city/level_up_ok_button.h"

#include "city/level_up_blocker.h"
#include "city/wheel_level_up.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"

namespace wt {

void level_up_ok_button::on_create() {
  sprite = "level_up_ok";
  depth = city_depth::level_up_ok_button;
  xscale = yscale = 0;  // grows in with the popup
}

void level_up_ok_button::on_tap() {
  image_index = 1;
  pressed = 1;
}

void level_up_ok_button::on_release() {
  image_index = 0;
  if (pressed != 1) return;
  destroy();
}

void level_up_ok_button::on_global_release(double px, double py) {
  // Only the face comes back up; pressed is left alone, so a later release over the button still
  // acts.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void level_up_ok_button::on_draw(Canvas& c) {
  Instance::on_draw(c);
  TextStyle st;
  st.font = Font::body;
  st.color = palette::menu_purple;
  st.scale = xscale;
  // The label sinks with the pressed face.
  c.text(text_for(game(), "ok"), x, y + (image_index >= 1 ? 4 : -2) * xscale, st);
}

void level_up_ok_button::on_destroy() {
  // The popup is matched by id, while every blocker goes.
  for (wheel_level_popup* p : room().all<wheel_level_popup>())
    if (p->id() == popup_id) p->destroy();
  for (level_up_blocker* b : room().all<level_up_blocker>()) b->destroy();
}

}  // namespace wt
