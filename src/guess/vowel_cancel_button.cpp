#include "guess/vowel_cancel_button.h"

#include "guess/vowel_button.h"
#include "guess/vowel_keyboard.h"
#include "round/round_end.h"
#include "core/depths.h"

namespace wt {

void vowel_cancel_button::on_create() {
  sprite = std::string(cancel_button_sprite);
  depth = wheel_screen_depth::keyboard_controls;
}

void vowel_cancel_button::on_step() {
  if (const vowel_keyboard* k = room().find<vowel_keyboard>()) {
    // On the keyboard's top right corner, half above its edge: clear of the last vowel key.
    x = k->x + k->half_width() - 20;
    y = k->top_edge() - 30;
  }
}

void vowel_cancel_button::on_tap() {
  if (behind_keyboard) return;
  image_index = 1;
  pressed = true;
}

void vowel_cancel_button::on_release() {
  image_index = 0;
  if (!pressed || behind_keyboard) return;
  pressed = false;
  cancel();
}

namespace {
// What completing and cancelling share: the keyboard goes, the leave button comes back and a
// vowel button the money no longer covers goes out of reach.
void close_purchase(Game& game, bool completed) {
  if (vowel_keyboard* k = game.room.find<vowel_keyboard>()) k->request_leave(completed);
  grow_leave_button(game);
  vowel_button* button = game.room.find<vowel_button>();
  if (!button) return;
  const bool short_of_money = game.state.round_money < game.state.vowel_price || game.state.round_money == 0;
  if (completed) {
    button->set_pressed(false);
    if (short_of_money) button->hide();
  } else if (short_of_money) {
    button->depth = wheel_screen_depth::button_hidden;
  }
}
}  // namespace

void vowel_cancel_button::on_alarm(int k) {
  if (static_cast<vowel_cancel_button_timer>(k) != vowel_cancel_button_timer::complete) return;
  close_purchase(game(), true);
  destroy();
}

void vowel_cancel_button::cancel() {
  close_purchase(game(), false);
  destroy();
}

void vowel_cancel_button::on_draw(Canvas& c) {
  if (behind_keyboard) return;
  Instance::on_draw(c);
}

}  // namespace wt
