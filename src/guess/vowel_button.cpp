#include "guess/vowel_button.h"

#include "core/game.h"
#include "core/palette.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "guess/consonant_keyboard.h"
#include "guess/consonant_key.h"
#include "guess/solve_button.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "round/round_end.h"
#include "core/layout.h"
#include "board/board_layout.h"

namespace wt {

namespace {
constexpr double grow_step = 0.01, shrink_step = 0.03;
// On a 3:4 screen the consonant keyboard rests higher up: the row stands closer to the wall
// there, so the buttons end above the keys' top row.
constexpr double buttons_below_wall = 130, buttons_below_wall_4_3 = 80;
}  // namespace

double round_buttons_y(const Game& game) {
  const SpriteInfo* wall = game.sprites.find("board_wall");
  return board_wall_top(game) + (wall ? wall->height : 540) + (four_by_three(game) ? buttons_below_wall_4_3 : buttons_below_wall);
}

void vowel_button::on_create() {
  sprite = std::string(vowel_button_sprite);
  depth = wheel_screen_depth::button_hidden;
  xscale = yscale = 0;
  pulse.start();
}

bool vowel_button::vowel_keys_leaving() const {
  for (const vowel_key* k : room().all<vowel_key>())
    if (k->leave_requested || k->motion.is(keyboard_motion::leave)) return true;
  const vowel_keyboard* keyboard = room().find<vowel_keyboard>();
  return keyboard && (keyboard->leave_requested || keyboard->motion.is(keyboard_motion::leave));
}

bool vowel_button::money_covers_price() const { return state().round_money >= state().vowel_price; }

void vowel_button::set_pressed(bool v) {
  pressed = v;
  state().turn.vowel_purchase_running = v;
}

void vowel_button::show() {
  if (motion == Motion::grow || (active && depth == wheel_screen_depth::button_shown && motion == Motion::none)) return;
  motion = Motion::grow;
  pulse.stop();
}

void vowel_button::hide() {
  if (motion == Motion::shrink || (depth == wheel_screen_depth::button_hidden && xscale == 0)) return;
  motion = Motion::shrink;
  pulse.stop();
}

void vowel_button::hide_soon() {
  motion = Motion::none;
  pulse.stop();
  timer(vowel_button_timer::hide) = 2;
}

void vowel_button::on_alarm(int k) {
  if (static_cast<vowel_button_timer>(k) == vowel_button_timer::hide) {
    motion = Motion::shrink;
    pulse.stop();
  }
}

void vowel_button::release_check() {
  if (money_covers_price()) depth = wheel_screen_depth::button_shown;
  image_index = 0;
}

void vowel_button::after_payout() {
  if (!money_covers_price()) hide();
  else if (!state().turn.solve_open) {  // a solve hid it; a late tile must not bring it back
    image_index = 0;
    show();
  }
}

void vowel_button::on_step() {
  switch (motion) {
    case Motion::grow:
      p += grow_step;
      if (!state().turn.solve_keyboard_shown) depth = wheel_screen_depth::button_shown;
      image_index = 0;
      if (p > 1) {
        p = 1;
        active = true;
        motion = Motion::none;
        pulse.start();
      }
      xscale = yscale = ease(ease_elastic_out, p);
      break;
    case Motion::shrink:
      p -= shrink_step;
      xscale = yscale = ease(ease_elastic_out, p);
      if (p < 0) {
        p = 0;
        xscale = yscale = 0;
        depth = wheel_screen_depth::button_hidden;
        active = false;
        motion = Motion::none;
        pulse.stop();
      }
      break;
    case Motion::none:
      if (pulse.running) xscale = yscale = pulse.advance() * p;
      break;
  }
  look.advance(*this, game().platform.pointer_down());
  shake.step();
}

void vowel_button::on_tap() {
  // A finger reaches the button only while it is drawn.
  if (depth != wheel_screen_depth::button_shown) return;
  // The wheel has stopped and its outcome is still to come (the consonant keyboard for an
  // amount): a purchase opened now would lie under that keyboard.
  if (active && state().turn.outcome_pending) {
    shake.start(*this);
    return;
  }
  run_tap();
}

void vowel_button::run_tap() {
  if (!active) return;
  // The last purchase's keys are still leaving: the keyboard cannot open again until they are
  // gone, and a request taken now would be wiped by that leave, leaving the round stuck.
  if (vowel_keys_leaving()) {
    shake.start(*this);
    return;
  }
  look.tap(*this);
  const TurnState& turn = state().turn;
  // Inside a solve vowels are bought through its Buy toggle; a purchase opened there would
  // share the vowel keyboard with the solve and never end.
  if (!turn.may_open_vowel_purchase()) return;
  // With every vowel bought there is nothing to open the keyboard for; opening it anyway would
  // forfeit a waiting guess and lock the round until a purchase that can no longer happen.
  bool vowel_left = false;
  for (const vowel_key* k : room().all<vowel_key>()) vowel_left = vowel_left || k->visible;
  if (!vowel_left) return;
  if (consonant_keyboard* board = room().find<consonant_keyboard>()) {
    // A keyboard waiting for a guess goes: that turn's amount is forfeited.
    board->show_for_guess = false;
    board->request_leave();
  }
  vowel_keyboard* keyboard = room().find<vowel_keyboard>();
  if (keyboard) keyboard->request_purchase();
  // A purchase's cancel button stands where the leave button was; a free vowel has none to
  // tap, so the leave button stays and the round can still be left.
  if (!(keyboard && keyboard->free_vowel)) shrink_leave_button(game());
  set_pressed(true);
}

void vowel_button::on_draw(Canvas& c) {
  if (depth != wheel_screen_depth::button_shown || xscale <= 0) return;
  const double bx = x + shake.offset();
  c.sprite(sprite, static_cast<int>(image_index), bx, y, xscale, yscale);
  // The button's face: the vowels it sells, in the keys' letters.
  const double press = image_index == 1 ? 4 : 0;
  TextStyle st;
  st.font = Font::letter;
  st.color = palette::menu_purple;
  st.effect = TextEffect::outline;
  st.effect_color = white;
  st.effect_size = 4;
  st.scale = 1.3 * yscale;
  c.text("A", bx - 30 * xscale, y - 14 * yscale + press, st);
  st.scale = 0.95 * yscale;
  st.color = palette::menu_pink;
  c.text("E", bx + 40 * xscale, y + 30 * yscale + press, st);
}

}  // namespace wt
