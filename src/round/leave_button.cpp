#include "round/leave_button.h"

#include "core/screen_cover.h"

#include "core/game.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "round/leave_dialog.h"
#include "round/round_end.h"

namespace wt {

void leave_button::on_create() {
  sprite = "leave_button";
  depth = wheel_screen_depth::leave_button;
}

void leave_button::on_step() {
  switch (motion) {
    case Motion::shrink:
      easing -= 0.04;
      if (easing < 0) {
        easing = 0;
        xscale = yscale = 0;
        depth = wheel_screen_depth::leave_button_hidden;
        motion = Motion::none;
      } else {
        xscale = yscale = ease(ease_elastic_out, easing);
      }
      break;
    case Motion::grow:
      easing += 0.01;
      depth = wheel_screen_depth::leave_button;
      if (easing > 1) {
        easing = 1;
        xscale = yscale = 1;
        motion = Motion::none;
      } else {
        xscale = yscale = ease(ease_elastic_out, easing);
      }
      break;
    case Motion::none: break;
  }
}

void leave_button::on_tap() {
  if (room().exists<leave_blocker>()) return;
  press.tap(*this);
}

void leave_button::on_release() {
  if (press.release(*this)) open_leave_dialog(game());
}

void leave_button::on_global_release(double px, double py) {
  // Lifted elsewhere: it looks up again but stays armed for a release over it.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void create_leave_button(Game& game) {
  game.room.create<leave_button>(game.room_width - leave_button_right_margin, leave_button_y);
}

void shrink_leave_button(Game& game) {
  if (leave_button* b = game.room.find<leave_button>()) b->motion = leave_button::Motion::shrink;
}

void grow_leave_button(Game& game) {
  if (leave_button* b = game.room.find<leave_button>()) {
    b->image_index = 0;
    b->motion = leave_button::Motion::grow;
  }
}

void leave_button_out_of_reach(Game& game) {
  if (leave_button* b = game.room.find<leave_button>()) b->depth = wheel_screen_depth::leave_button_hidden;
}

bool leave_dialog_open(const Game& game) { return cover_open(game, Cover::leave_dialog); }

}  // namespace wt
