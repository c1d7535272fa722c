/*
 * Carries the steps of a turn between the wheel, the keyboards, the round buttons and the solve. A
 * wheel outcome enters through one of the functions that call the consonant keyboard, offer a free
 * vowel or fly extra moves, and each of these clears the pending outcome first. The wheel lock in
 * the turn state ties them together: a solve holds it, and free_wheel or the end of the solve
 * button's growth releases it. Objects are looked up in the room on each call, and most steps are
 * skipped when one is not there.
 */
#include "guess/turn.h"

#include "board/tile_scheduler.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "guess/answer_button.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/keyboard_layout.h"
#include "guess/moves_flight.h"
#include "guess/outcome_message.h"
#include "guess/shared.h"
#include "guess/solve_button.h"
#include "guess/solve_countdown.h"
#include "guess/typing.h"
#include "guess/vowel_button.h"
#include "guess/vowel_cancel_button.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "board/letter_tile.h"
#include "round/round_end.h"

namespace wt {

namespace {
constexpr double button_margin = 190;
}  // namespace

void create_round_buttons(Game& game) {
  const double y = round_buttons_y(game);
  game.room.create<solve_button>(button_margin, y);
  game.room.create<vowel_button>(game.room_width - button_margin, y);
}

void create_keyboards(Game& game) {
  GameState& g = game.state;
  const bool wide = four_by_three(game);
  const double h = game.room_height, mid = game.room_width / 2;
  // Both keyboards start a full room height below the screen's bottom edge and wait there until a
  // request brings them in.
  consonant_keyboard& board = game.room.create<consonant_keyboard>(mid, 2 * h);
  g.consonant_letters = string_split(consonant_set, ",");
  g.vowel_letters = string_split(g.language == "de" ? vowel_set_german : vowel_set, ",");
  for (int i = 0; i < static_cast<int>(g.consonant_letters.size()); ++i) {
    const consonant_key_place at = consonant_key_offset(i, wide);
    // The keys are placed relative to the keyboard, so it has to be created first.
    consonant_key& key = game.room.create<consonant_key>(board.x + at.dx, board.y + at.dy);
    key.letter = g.consonant_letters[static_cast<std::size_t>(i)];
  }
  vowel_keyboard& vowels = game.room.create<vowel_keyboard>(mid, 2 * h);
  vowels.vowel_count = static_cast<int>(g.vowel_letters.size());
  // The German set has eight vowels and takes the long panel; the other set has five and takes the
  // short one.
  vowels.panel = std::string(vowels.vowel_count > 5 ? vowel_panel_sprite : short_vowel_panel_sprite);
  for (int i = 0; i < vowels.vowel_count; ++i) {
    vowel_key& key = game.room.create<vowel_key>(mid + vowel_key_offset(i, vowels.vowel_count, wide), 2 * h);
    key.letter = g.vowel_letters[static_cast<std::size_t>(i)];
  }
}

void tile_paid(Game& game) {
  // A vowel bought in the middle of a solve leaves the (hidden) button alone.
  if (const buy_toggle* b = game.room.find<buy_toggle>(); b && b->buy_mode) return;
  if (vowel_button* v = game.room.find<vowel_button>()) v->after_payout();
}

void move_round_buttons(Game& game, double dy) {
  for (solve_button* b : game.room.all<solve_button>()) b->y += dy;
  for (vowel_button* b : game.room.all<vowel_button>()) b->y += dy;
}

void call_consonant_keyboard(Game& game, double amount, Color colour) {
  game.state.turn.outcome_pending = false;
  // Amount and colour are stored before the request, so they are in place when the keyboard starts
  // to come in.
  game.state.turn.result = amount;
  game.state.turn.result_colour = colour;
  if (consonant_keyboard* board = game.room.find<consonant_keyboard>()) board->request_guess();
}

// Returns false when no visible vowel key matches a covered tile, leaving the caller to go on
// otherwise. The pending outcome and the result are cleared in that case too.
bool offer_free_vowel(Game& game) {
  game.state.turn.outcome_pending = false;
  game.state.turn.result = 0;
  bool possible = false;
  for (const vowel_key* k : game.room.all<vowel_key>()) {
    if (!k->visible) continue;
    for (const letter_tile* t : board_tiles(game))
      if (!t->uncovered && t->letter == k->letter) possible = true;
  }
  if (!possible) return false;
  if (vowel_keyboard* v = game.room.find<vowel_keyboard>()) {
    // Set before the button's tap is run below, so the purchase it starts already finds the vowel
    // marked as free.
    v->hide_price = true;
    v->free_vowel = true;
  }
  if (vowel_button* b = game.room.find<vowel_button>()) {
    b->active = true;
    b->run_tap();
  }
  return true;
}

// Nothing is added here: the flight pays the moves and frees the wheel when it arrives.
void fly_extra_moves(Game& game) {
  game.state.turn.outcome_pending = false;
  game.state.turn.result = 0;
  game.room.create<moves_flight>(game.room_width / 2, game.room_height / 2);
}

void show_outcome_message(Game& game, const std::string& text, const std::string& second_line, Color colour,
                          int style) {
  const SpriteInfo* wall = game.sprites.find("board_wall");
  // Half the wall's height below its top edge at 319; without the sprite, 540 is assumed and the
  // middle is 589.
  const double board_middle = 319 + (wall ? wall->height : 540) / 2;
  outcome_message& m = game.room.create<outcome_message>(game.room_width / 2, board_middle);
  m.text = text;
  m.second_line = second_line;
  m.colour = colour;
  m.style = style;
}

void start_last_chance_solve(Game& game) {
  game.state.turn.score_result = true;
  tap_solve_button(game);
}

void wheel_entry_finished(Game& game) {
  // The wheel is unlocked when the button has finished growing, or at once if there is no button.
  if (solve_button* s = game.room.find<solve_button>()) s->grow_in();
  else game.state.turn.lock_wheel = false;
}

// Withdraws the requests that hold the keyboards up, so none of them outlasts the spin. The
// consonant keys are also told to leave.
void wheel_turning(Game& game) {
  if (vowel_keyboard* v = game.room.find<vowel_keyboard>()) {
    v->show_for_purchase = false;
    game.state.turn.vowel_keyboard_open = false;
    v->show_for_solve = false;
    for (vowel_key* k : game.room.all<vowel_key>()) k->show_for_solve = false;
  }
  if (consonant_keyboard* board = game.room.find<consonant_keyboard>()) {
    board->show_for_guess = false;
    game.state.turn.solve_keyboard_shown = false;
  }
  for (consonant_key* k : game.room.all<consonant_key>()) k->leave_requested = true;
}

void free_wheel(Game& game) {
  game.state.turn.lock_wheel = false;
  game.state.turn.score_result = true;
}

void tap_solve_button(Game& game) {
  // Goes to run_tap directly, so a refused tap from the game itself does not shake the button.
  if (solve_button* s = game.room.find<solve_button>()) s->run_tap();
}

void free_wheel_unless_solving(Game& game) {
  // The countdown exists exactly while a solve is open, so a late caller cannot unlock the wheel
  // in the middle of one.
  if (!game.room.exists<solve_countdown>()) free_wheel(game);
}

void cancel_solve(Game& game) {
  // Without an open solve there is nothing to undo, so a repeated cancel changes nothing.
  if (!game.room.exists<solve_countdown>()) return;
  GameState& g = game.state;
  if (vowel_keyboard* v = game.room.find<vowel_keyboard>()) v->request_leave();
  if (consonant_keyboard* board = game.room.find<consonant_keyboard>()) {
    board->show_for_guess = false;
    g.turn.solve_keyboard_shown = false;
    board->typing_position = 0;
    board->request_leave();
  }
  for (consonant_key* k : game.room.all<consonant_key>()) k->show_for_solve = false;
  // Resets covered and uncovered tiles alike, which removes the green, the typed letters and the
  // letters filled in at the opening.
  for (letter_tile* t : board_tiles(game)) {
    t->colour = white;
    t->typed_in_solve = false;
    t->solve_letter.clear();
    t->cursor_shown = false;
    t->cursor_counter = 0;
  }
  // Destroying the countdown closes the solve and removes its buttons. It also stops keyboards
  // still due from the opening, because bring_keyboards_in looks for a countdown first.
  for (solve_countdown* c : game.room.all<solve_countdown>()) c->destroy();
  if (vowel_button* v = game.room.find<vowel_button>(); v && v->money_covers_price()) v->show();
  grow_leave_button(game);
  if (solve_button* s = game.room.find<solve_button>()) {
    // The pressed flag has to go before the button returns; left set, later taps would be taken
    // without opening a solve. The growth then unlocks the wheel.
    s->set_pressed(false);
    s->grow_in();
  }
}

void submit_answer(Game& game) {
  answer_button* ok = game.room.find<answer_button>();
  if (!ok) {
    // The countdown can run out with no OK button in the room, so an invisible one is created off
    // screen to carry the check.
    ok = &game.room.create<answer_button>(-1000, -1000);
    ok->visible = false;
  }
  ok->check();
}

}  // namespace wt
