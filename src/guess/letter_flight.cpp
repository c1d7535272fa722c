/*
 * Sends a guessed letter to its tiles or lets it drop, then decides how the round goes on. The
 * flight takes over the list of hits. Once its last tile is done, check_after_guess picks between
 * a win, the last-chance solve and a further spin, and its result tells the caller whether to free
 * the wheel.
 */
#include "guess/letter_flight.h"

#include "core/game.h"
#include "guess/answer_button.h"
#include "guess/consonant_keyboard.h"
#include "guess/dropping_letter.h"
#include "guess/flying_letter.h"
#include "guess/outcome_message.h"
#include "guess/shared.h"
#include "guess/turn.h"
#include "guess/typing.h"
#include "round/round_end.h"

namespace wt {

void start_letter_flight(Game& game, const std::string& letter, std::vector<InstanceId> hits) {
  for (outcome_message* m : game.room.all<outcome_message>()) m->destroy();
  const double mx = game.room_width / 2, my = game.room_height / 2;
  if (!hits.empty()) {
    flying_letter& f = game.room.create<flying_letter>(mx, my);
    f.letter = letter;
    f.remaining = std::move(hits);
  } else {
    play_effect(game, SoundId::wrong);
    game.room.create<dropping_letter>(mx, my).letter = letter;
  }
}

namespace {
void win_by_guessing(Game& game) {
  game.state.turn.word_complete_lock = true;
  // The check is a method of answer_button, so a win without a solve uses an invisible one placed
  // off screen.
  answer_button& check = game.room.create<answer_button>(-1000, -1000);
  check.visible = false;
  check.check_once_tiles_paid();
}
}  // namespace

bool check_after_guess(Game& game) {
  TurnState& turn = game.state.turn;
  // Completion is tested before the moves, so a word finished with the last move wins instead of
  // opening the last-chance solve.
  if (word_complete(game)) {
    win_by_guessing(game);
    return false;
  }
  if (game.state.moves_left <= 0) {
    turn.score_result = true;
    turn.lock_wheel = true;
    tap_solve_button(game);
    return false;
  }
  if (no_hidden_consonant(game)) {
    turn.no_consonant_lock = true;
    open_no_consonant_dialog(game);
  }
  return true;
}

}  // namespace wt
