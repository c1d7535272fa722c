/*
 * Scales the leave button away and back and opens the leave dialog on a release. Other code only
 * sets motion through the shrink and grow functions; on_step then moves easing between 0 and 1,
 * from which the scale follows, and returns motion to none at the end. Depth is switched along
 * with it, so the button lies at its hidden depth while it is gone.
 */
#include "round/leave_button.h"

#include "core/screen_cover.h"

#include "core/game.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "guess/shared.h"
#include "guess/vowel_button.h"
#include "round/leave_dialog.h"
#include "round/round_end.h"

namespace wt {

void leave_button::on_create() {
  sprite = "leave_button";
  depth = wheel_screen_depth::leave_button;
  full_scale = leave_button_full_scale(game());
  xscale = yscale = full_scale;
}

void leave_button::on_step() {
  switch (motion) {
    case Motion::shrink:
      // Shrinking takes about 25 frames and growing about 100. Both use the same easing, so a
      // change of direction midway goes on from the current size without a jump.
      easing -= 0.04;
      if (easing < 0) {
        easing = 0;
        xscale = yscale = 0;
        depth = wheel_screen_depth::leave_button_hidden;
        motion = Motion::none;
      } else {
        xscale = yscale = full_scale * ease(ease_elastic_out, easing);
      }
      break;
    case Motion::grow:
      easing += 0.01;
      // The depth comes back on the first growing frame, so the button is in its place while still
      // small.
      depth = wheel_screen_depth::leave_button;
      if (easing > 1) {
        easing = 1;
        xscale = yscale = full_scale;
        motion = Motion::none;
      } else {
        xscale = yscale = full_scale * ease(ease_elastic_out, easing);
      }
      break;
    case Motion::none: break;
  }
}

void leave_button::on_tap() {
  // While the dialog's blocker exists a tap does not arm the button.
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

namespace {
// Half the button's height at scale 1 when its growth bounces furthest past its size.
constexpr double leave_button_reach = 95;
}  // namespace

double leave_button_full_scale(const Game&) { return 0.8; }

double leave_button_y(const Game& game) {
  // The row as the wheel left it (it lowers the buttons where the whole face fits).
  const vowel_button* v = game.room.find<vowel_button>();
  const double row = v ? v->y : round_buttons_y(game);
  // At a full scale of 0.8 the button's own share of the distance is 95 * 0.8 = 76.
  return row + vowel_button_reach + leave_button_reach * leave_button_full_scale(game);
}

void create_leave_button(Game& game) {
  game.room.create<leave_button>(game.room_width - leave_button_right_margin, leave_button_y(game));
}

void shrink_leave_button(Game& game) {
  if (leave_button* b = game.room.find<leave_button>()) b->motion = leave_button::Motion::shrink;
}

void grow_leave_button(Game& game) {
  if (leave_button* b = game.room.find<leave_button>()) {
    // The button grows back with its unpressed picture, whatever the last press left.
    b->image_index = 0;
    b->motion = leave_button::Motion::grow;
  }
}

void leave_button_out_of_reach(Game& game) {
  // Only the depth changes; a grow that is running or starts later puts it back.
  if (leave_button* b = game.room.find<leave_button>()) b->depth = wheel_screen_depth::leave_button_hidden;
}

bool leave_dialog_open(const Game& game) { return cover_open(game, Cover::leave_dialog); }

}  // namespace wt
