/*
 * Takes back the last typed letter of a solve on a tap. Each frame the button is placed relative
 * to the vowel keyboard, and its pulse then sets its size.
 */
#include "guess/delete_button.h"

#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "guess/vowel_keyboard.h"
#include "guess/keyboard_layout.h"
#include "guess/typing.h"

namespace wt {

// The button's own word, as the solve mode has always shown it.
inline constexpr std::string_view delete_label_key = "del";

void delete_button::on_create() {
  sprite = std::string(small_button_sprite);
  depth = wheel_screen_depth::keyboard_controls;
  pulse.start();
}

void delete_button::on_step() {
  follow_vowel_keyboard(*this, below_keyboard, keyboard_dx);
  xscale = yscale = pulse.advance();
  look.advance(*this, game().platform.pointer_down());
}

void delete_button::on_tap() {
  look.tap(*this);
  // Once the answer is being checked or has been judged, the typed letters must stay as they are,
  // so the tap changes nothing on the board.
  if (state().turn.answer != TurnState::Answer::none) return;
  delete_last_letter(game());
}

void delete_button::on_draw(Canvas& c) {
  c.sprite(sprite, static_cast<int>(image_index), x, y, xscale, yscale);
  TextStyle st;
  st.font = Font::heading;
  st.color = palette::menu_purple;
  st.scale = 0.7 * yscale;
  c.text(text_for(game(), delete_label_key), x, y + (image_index == 1 ? 4 : 0), st);
}

}  // namespace wt
