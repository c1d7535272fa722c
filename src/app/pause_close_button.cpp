/*
 * A completed press only asks the popup to slide out; when the slide ends, the popup destroys this
 * button, and on_destroy then takes down the rest of the pause menu.
 */
#include "app/pause_close_button.h"

#include "app/dev_money_button.h"
#include "app/legal_link.h"
#include "app/pause_blocker.h"
#include "app/pause_popup.h"
#include "app/sound_switch.h"
#include "core/game.h"
#include "core/depths.h"

namespace wt {

void pause_close_button::on_create() {
  sprite = "detail_close";
  depth = city_depth::pause_controls;
}

void pause_close_button::on_tap() { press.tap(*this); }

void pause_close_button::on_release() {
  if (!press.release(*this)) return;
  if (pause_popup* p = room().get<pause_popup>(popup_id)) p->start_slide_out();
}

void pause_close_button::on_global_release(double px, double py) {
  // A finger lifted outside the button puts back image frame 0; without a collision box the frame
  // stays as it is.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void pause_close_button::on_destroy() {
  Room& r = room();
  if (pause_popup* p = r.get<pause_popup>(popup_id)) p->destroy();
  for (auto* b : r.all<pause_blocker>()) b->destroy();
  for (auto* s : r.all<music_switch>()) s->destroy();
  for (auto* s : r.all<effects_switch>()) s->destroy();
  for (auto* d : r.all<dev_wheel_money_button>()) d->destroy();
  for (auto* d : r.all<dev_building_money_button>()) d->destroy();
  // Links that do not follow the popup stay; start_button removes those itself.
  for (auto* l : r.all<legal_link>())
    if (l->follows_popup) l->destroy();
}

}  // namespace wt
