#include "app/round_objects.h"

#include "board/tile_scheduler.h"
#include "core/game.h"
#include "guess/solve_button.h"
#include "guess/turn.h"
#include "guess/vowel_button.h"
#include "wheel/wheel.h"
#include "ads/video_offers.h"
#include "round/round_end.h"

namespace wt {

namespace {

// How the wheel reaches the round's other objects: the guessing side through guess/turn.h, the
// flags both read in GameState::turn, and the round end's displays.
wheel_links round_wheel_links() {
  wheel_links l;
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
  l.pulse_moves_display = [](Game& g) { bump_moves_display(g); };
  l.send_keyboards_away = [](Game& g) { wheel_turning(g); };
  l.cancel_glow_restart = [](Game& g) { g.state.turn.invitation_glow_frames = -1; };
  // The consonant keyboard creates the result follower itself when it takes the amount over.
  return l;
}

// What the guessing side asks of the round end, and what the charges button asks of the
// guessing side.
void connect_guessing_to_round_end(Game& game) {
  TurnState::Hooks& h = game.state.turn.hooks;
  h.bump_moves_display = [](Game& g) { bump_moves_display(g); };
  h.bump_money_display = [](Game& g) { bump_round_money_display(g); };
  h.open_no_consonant_dialog = [](Game& g) { open_no_consonant_dialog(g); };
  h.shrink_leave_button = [](Game& g) { shrink_leave_button(g); };
  h.grow_leave_button = [](Game& g) { grow_leave_button(g); };
  h.bring_charges_button_forward = [](Game& g) { put_charges_behind_result(g); };
  h.show_round_result = [](Game& g, bool won) {
    if (won) celebrate_win(g);
    answer_judged(g, won);
  };
  if (RoundCallouts* c = round_callouts(game)) {
    c->solve_keyboard_shown = [](Game& g) { return g.state.turn.solve_keyboard_shown; };
    c->cancel_solve = [](Game& g) { cancel_solve(g); };
    c->open_charges_offer = [](Game& g) { open_charges_offer(g); };
  }
}

}  // namespace

void create_round_objects(Game& game) {
  game.state.turn = TurnState{};
  // The head-up displays come first (the moves display brings the charges button).
  create_round_hud(game);
  // The wheel moves the solve and vowel buttons when it is created, so they come before it.
  create_round_buttons(game);
  wheel& w = game.room.create<wheel>(game.room_width / 2, game.room_height / 2, round_wheel_links(), &game.state.turn);
  game.state.turn.hooks.start_invitation_glow = [id = w.id()](Game& g) {
    if (wheel* ww = g.room.get<wheel>(id)) ww->restart_glow();
  };
  create_keyboards(game);
  game.room.create<tile_scheduler>(0, 0);
  hook_tiles_to_turn(game);
  // The leave button comes last, after every other control of the round.
  create_leave_button(game);
  connect_guessing_to_round_end(game);
}

}  // namespace wt
