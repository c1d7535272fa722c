#include "guess/solve_cancel_button.h"

#include "guess/consonant_keyboard.h"
#include "guess/keyboard_layout.h"
#include "guess/turn.h"
#include "guess/typing.h"
#include "guess/vowel_cancel_button.h"
#include "core/depths.h"

namespace wt {

void solve_cancel_button::on_create() {
  sprite = std::string(cancel_button_sprite);
  depth = wheel_screen_depth::keyboard_controls;
}

void solve_cancel_button::on_step() {
  // On the consonant keyboard's top right corner, above its edge: clear of the last key.
  if (const consonant_keyboard* board = room().find<consonant_keyboard>()) {
    const panel_extent e = panel_size(game(), consonant_panel_sprite);
    x = board->x + e.right * board->xscale - 30;
    y = board->y - e.top * board->yscale - 40;
  }
}

void solve_cancel_button::on_tap() {
  if (depth > 0) return;  // the answer is being checked
  image_index = 1;
  pressed = true;
  remove_cursor(game());
}

void solve_cancel_button::on_release() {
  image_index = 0;
  if (!pressed || depth > 0) return;
  pressed = false;
  cancel_solve(game());
}

void solve_cancel_button::on_draw(Canvas& c) {
  if (depth > 0) return;
  Instance::on_draw(c);
}

}  // namespace wt
