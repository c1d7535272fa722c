#include "app/round_objects.h"

#include "board/tile_scheduler.h"
#include "core/game.h"
#include "guess/solve_button.h"
#include "guess/turn.h"
#include "guess/vowel_button.h"
#include "wheel/wheel.h"

namespace wt {

namespace {

// How the wheel reaches the round's other objects: the guessing side through guess/turn.h and
// the flags both read in GameState::turn. The round end's objects (leave dialog, moves
// display) join here once they exist; until then their seams stay empty.
wheel_links round_wheel_links() {
  wheel_links l;
  l.view = [](Game& g) {
    const TurnState& t = g.state.turn;
    round_view v;
    v.keyboard_ready = t.ready_to_spin != 0;
    v.keyboard_leaving = t.consonant_keyboard_leaving != 0;
    v.no_consonant_left = t.no_consonant_lock != 0;
    v.solve_keyboard_shown = t.solve_keyboard_shown != 0;
    v.vowel_keyboard_shown = t.vowel_keyboard_open != 0;
    v.vowel_button_pressed = t.vowel_purchase_running != 0;
    v.solve_button_pressed = t.solve_button_pressed != 0;
    v.solve_button_resizing = t.solve_button_moving != 0;
    v.letter_moving = t.letters_in_flight > 0;
    v.video_blocker = t.video_offer_open != 0;
    return v;
  };
  l.grow_solve_button = [](Game& g) { wheel_entry_finished(g); };
  l.move_buttons = [](Game& g, double dy) {
    for (solve_button* b : g.room.all<solve_button>()) b->y += dy;
    for (vowel_button* b : g.room.all<vowel_button>()) b->y += dy;
  };
  l.call_consonant_keyboard = [](Game& g) {
    call_consonant_keyboard(g, g.state.turn.result, g.state.turn.result_colour);
  };
  l.offer_free_vowel = [](Game& g) { return offer_free_vowel(g); };
  l.start_solve = [](Game& g) { start_last_chance_solve(g); };
  l.fly_extra_moves = [](Game& g) { fly_extra_moves(g); };
  l.show_message = [](Game& g, const wheel_message& m) {
    show_outcome_message(g, m.text, m.second_line, m.colour, m.style);
  };
  l.pulse_moves_display = [](Game& g) {
    if (g.state.turn.hooks.bump_moves_display) g.state.turn.hooks.bump_moves_display(g);
  };
  l.send_keyboards_away = [](Game& g) { wheel_turning(g); };
  l.cancel_glow_restart = [](Game& g) { g.state.turn.invitation_glow_frames = -1; };
  // The consonant keyboard creates the result follower itself when it takes the amount over.
  return l;
}

}  // namespace

void create_round_objects(Game& game) {
  game.state.turn = TurnState{};
  // The wheel moves the solve and vowel buttons when it is created, so they come before it.
  create_round_buttons(game);
  wheel& w = game.room.create<wheel>(game.room_width / 2, game.room_height / 2, round_wheel_links(), &game.state.turn);
  game.state.turn.hooks.start_invitation_glow = [id = w.id()](Game& g) {
    if (wheel* ww = g.room.get<wheel>(id)) ww->restart_glow();
  };
  create_keyboards(game);
  game.room.create<tile_scheduler>(0, 0);
  hook_tiles_to_turn(game);
}

}  // namespace wt
