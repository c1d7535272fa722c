/*
 * Builds a JSON snapshot of the current turn from the turn state, the objects in the room and the
 * typed answer.
 */
#include "guess/guess_dump.h"

#include "core/game.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/solve_countdown.h"
#include "guess/typing.h"
#include "guess/vowel_key.h"

namespace wt {

namespace {
std::string_view answer_name(TurnState::Answer a) {
  switch (a) {
    case TurnState::Answer::none: return "none";
    case TurnState::Answer::checking: return "checking";
    case TurnState::Answer::won: return "won";
    case TurnState::Answer::lost: return "lost";
  }
  // Reached only by a value outside the four enumerators, which is then reported as none.
  return "none";
}
}  // namespace

nlohmann::json turn_json(Game& game) {
  const TurnState& t = game.state.turn;
  nlohmann::json j;
  // The flags as 1 and 0, the form the dump has always had and its readers compare with.
  const auto flag = [](bool b) { return b ? 1 : 0; };
  j["phase"] = phase_name(t.phase());
  j["lock_wheel"] = flag(t.lock_wheel);
  j["score_result"] = flag(t.score_result);
  j["result"] = t.result;
  j["ready_to_spin"] = flag(t.ready_to_spin);
  j["no_consonant_lock"] = flag(t.no_consonant_lock);
  j["word_complete_lock"] = flag(t.word_complete_lock);
  j["answer_lock"] = flag(t.answer_lock);
  j["solve_keyboard_shown"] = flag(t.solve_keyboard_shown);
  j["vowel_keyboard_open"] = flag(t.vowel_keyboard_open);
  j["letters_in_flight"] = t.letters_in_flight;
  j["answer"] = answer_name(t.answer);
  j["solve_open"] = flag(t.solve_open);
  // The countdown and buy_mode entries appear only while their objects exist, so a reader must
  // allow for either being absent.
  if (const solve_countdown* c = game.room.find<solve_countdown>()) j["countdown"] = c->time_left;
  if (const buy_toggle* b = game.room.find<buy_toggle>()) j["buy_mode"] = flag(b->buy_mode);
  j["typed_answer"] = typed_answer(game);
  // Used letters are read off the hidden keys, consonants first and then vowels, since a guessed
  // consonant's key is made invisible. Starting from an explicit array makes the entry [] and not
  // null when no key is hidden.
  nlohmann::json used = nlohmann::json::array();
  for (const consonant_key* k : game.room.all<consonant_key>())
    if (!k->visible) used.push_back(k->letter);
  for (const vowel_key* k : game.room.all<vowel_key>())
    if (!k->visible) used.push_back(k->letter);
  j["used_letters"] = used;
  return j;
}

}  // namespace wt
