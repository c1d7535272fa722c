/*
 * Switches a solve between typing an answer and buying vowels, with the countdown paused while
 * buying. An accepted tap clears active and runs switch_on or switch_off, which pass the change to
 * the countdown, the vowel keys and both keyboards; an alarm one frame later starts the price tag
 * growing or shrinking. The consonant keyboard sets active again when it lands or has left, and
 * until then further taps are ignored.
 */
#include "guess/buy_toggle.h"

#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "guess/keyboard_layout.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/solve_countdown.h"
#include "guess/typing.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"

namespace wt {

// The toggle's own word, as the solve mode has always shown it.
inline constexpr std::string_view buy_label_key = "buy";

void buy_toggle::on_create() {
  sprite = std::string(small_button_sprite);
  depth = wheel_screen_depth::keyboard_controls;
}

void buy_toggle::on_step() {
  shake.step();
  if (const vowel_keyboard* k = room().find<vowel_keyboard>()) {
    const SpriteInfo* info = game().sprites.find(sprite);
    // Half the sprite's width in from the keyboard's right end: with the keyboard at 540, a half
    // width of 500 and a sprite 200 wide, x becomes 940. The 100 stands in when the sprite has no
    // info.
    x = k->x + k->half_width() - (info ? info->width / 2 : 100);
    // On a 3:4 screen the consonants' last row comes close: a little lower there, clear of it.
    y = k->top_edge() - (info ? info->height / 2 : 50) + (four_by_three(game()) ? 25 : 10);
  }
  look.advance(*this, game().platform.pointer_down());
}

bool buy_toggle::may_switch_on() const {
  // A countdown at 0 judges what is typed; switching on would wipe the typed answer first.
  const solve_countdown* t = room().find<solve_countdown>();
  if (t && t->run_out()) return false;
  // Having exactly the price is enough: at a price of 250, 250 passes and 249 is refused.
  return state().round_money >= state().vowel_price;
}

void buy_toggle::on_tap() {
  if (!active) return;
  // Only switching on is tested, so buy mode can still be left when the round money is below the
  // price.
  if (!buy_mode && !may_switch_on()) {
    shake.start(*this);
    return;
  }
  look.tap(*this);
  active = false;
  if (!buy_mode) switch_on();
  else switch_off();
}

void buy_toggle::switch_on() {
  if (solve_countdown* t = room().find<solve_countdown>()) t->paused = true;
  clear_typed_letters(game());
  buy_mode = true;
  for (vowel_key* k : room().all<vowel_key>()) k->buy_mode = true;
  if (vowel_keyboard* k = room().find<vowel_keyboard>()) k->show_for_solve = false;
  if (consonant_keyboard* board = room().find<consonant_keyboard>()) {
    board->typing_position = 0;
    board->request_leave();
  }
  timer(buy_toggle_timer::price_tag) = 1;
}

// The consonant keyboard may still have a leave pending or running here; request_solve then marks
// it and its keys to fall in once that leave has ended.
void buy_toggle::switch_off() {
  buy_mode = false;
  if (solve_countdown* t = room().find<solve_countdown>()) t->paused = false;
  for (vowel_key* k : room().all<vowel_key>()) k->buy_mode = false;
  if (vowel_keyboard* k = room().find<vowel_keyboard>()) k->show_for_solve = true;
  if (consonant_keyboard* board = room().find<consonant_keyboard>()) board->request_solve();
  timer(buy_toggle_timer::price_tag) = 1;
  cursor_to_first_open_tile(game());
}

// The price tag is reset directly, because the alarm that would shrink it belongs to this toggle.
void buy_toggle::on_destroy() {
  if (!buy_mode) return;
  buy_mode = false;
  for (vowel_key* k : room().all<vowel_key>()) k->buy_mode = false;
  if (vowel_keyboard* k = room().find<vowel_keyboard>()) {
    k->price_for_buy_mode = false;
    k->price_growing = 0;
    k->price_scale = k->price_p = 0;
  }
}

void buy_toggle::on_alarm(int k) {
  if (static_cast<buy_toggle_timer>(k) != buy_toggle_timer::price_tag) return;
  vowel_keyboard* keyboard = room().find<vowel_keyboard>();
  if (!keyboard) return;
  if (buy_mode) {
    keyboard->price_scale = 0;
    keyboard->price_p = 0;
    keyboard->price_for_buy_mode = true;
    keyboard->price_growing = 1;
  } else {
    // Shrinking starts from the tag's present size, so scale and progress are not reset as they
    // are for growing.
    keyboard->price_growing = -1;
  }
}

void buy_toggle::on_draw(Canvas& c) {
  // Pale while a tap would be refused, so the player sees why nothing happens.
  const double shade = !buy_mode && !may_switch_on() ? 0.45 : 1;
  // The shake shifts just the drawing; x itself keeps following the keyboard.
  const double bx = x + shake.offset();
  c.sprite(sprite, static_cast<int>(image_index), bx, y, xscale, yscale, 0, shade,
           buy_mode ? Color{255, 214, 90} : white);
  TextStyle st;
  st.font = Font::heading;
  st.color = palette::menu_purple;
  st.scale = 0.62;
  st.alpha = shade;
  c.text(text_for(game(), buy_label_key), bx, y + (image_index == 1 ? 4 : 0), st);
}

}  // namespace wt
