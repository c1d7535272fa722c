/*
 * Keeps the running round on disk and puts a saved one back. At the end of each step the keeper
 * asks settled_round for a snapshot, which it gets when nothing is under way, and writes it if it
 * differs from the last. Spin releases, round starts and verdicts have their own functions.
 * resume_round restores the board and counters at once and leaves a round_resumer, which waits for
 * the wheel and then reopens the saved phase. While it exists settled_round and spin_released save
 * nothing, so a half-restored round does not replace the snapshot.
 */
#include "round/round_keeper.h"

#include <algorithm>

#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/round_price.h"
#include "engine/text_util.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/moves_flight.h"
#include "guess/shared.h"
#include "guess/solve_countdown.h"
#include "storage/side_stores.h"
#include "guess/turn.h"
#include "guess/typing.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "round/round_end.h"
#include "storage/save_file.h"
#include "wheel/wheel.h"
#include "wheel/wheel_segments.h"

namespace wt {

namespace {

using Phase = RoundSnapshot::Phase;
using Outcome = RoundSnapshot::SpinOutcome;

// A resumed round waits this long for its wheel to come free before it gives the phase up
// (the round itself stays as laid out).
constexpr int resume_patience_frames = 1200;

// The resumed round being put back: its snapshot and how far it got.
class round_resumer final : public GameObject {
  WT_KIND(round_resumer)
 public:
  RoundSnapshot snapshot;
  // Counts the steps of both waits, for the wheel and then for the countdown, without a reset
  // between them, so they share one limit.
  int waited = 0;
  bool phase_started = false;
  void on_end_step() override;

 private:
  void start_phase();
  void finish_solve();
};

std::string_view phase_name_of(Phase p) {
  switch (p) {
    case Phase::ready_to_spin: return "ready to spin";
    case Phase::choosing_consonant: return "choosing a consonant";
    case Phase::buying_vowel: return "buying a vowel";
    case Phase::solving: return "solving";
    case Phase::judged: return "judged";
  }
  return "ready to spin";
}

// A tile counts as busy while alarm 3 or 4 is pending (0 or more), even when it is not flipping.
bool tile_busy(const letter_tile& t) { return t.flipping() || t.alarm[4] >= 0 || t.alarm[3] >= 0; }

// The letters typed into the open tiles of a solve, in board order, up to the first gap.
std::string typed_letters(const Game& game) {
  std::string out;
  for (const letter_tile* t : board_tiles(game)) {
    if (!open_tile(*t)) continue;
    // The text has no mark for a gap, so letters behind one are left out: A, B, gap, D is kept as
    // AB.
    if (t->solve_letter.empty()) break;
    out += t->solve_letter;
  }
  return out;
}

double theme_of(const Game& game) { return game.settings_object().round_building_type; }

round_keeper* keeper(Game& game) { return game.room.find<round_keeper>(); }

void resume_spin_outcome(Game& game, const RoundSnapshot::FixedSpin& spin) {
  GameState& g = game.state;
  switch (spin.outcome) {
    case Outcome::amount: {
      g.turn.lock_wheel = true;
      g.turn.score_result = false;
      // Saved segments count from 0 and segment() from 1, so 4 means segment 5; the clamp keeps an
      // out-of-range saved number on the wheel. It picks just the colour, as the amount comes from
      // the snapshot.
      const int paying = std::clamp(spin.segment + 1, 1, segment_count);
      call_consonant_keyboard(game, spin.amount, segment(paying).amount_colour);
      break;
    }
    case Outcome::free_vowel:
      g.turn.lock_wheel = true;
      g.turn.score_result = false;
      if (!offer_free_vowel(game)) {
        free_wheel(game);
        if (g.moves_left <= 0) start_last_chance_solve(game);
      }
      break;
    // A saved count of 0 becomes 2 here, so the check for a last-chance solve is not needed.
    case Outcome::extra_moves: g.moves_left += 2; break;
    case Outcome::spin_again:
      if (g.moves_left <= 0) start_last_chance_solve(game);
      break;
  }
}

}  // namespace

// Copies the round whatever is moving; phase, spin outcome and solve data are left for the caller
// to fill in.
RoundSnapshot round_as_it_stands(const Game& game) {
  const GameState& g = game.state;
  RoundSnapshot s;
  s.phrase = g.original_word;
  s.theme = static_cast<int>(theme_of(game));
  s.category = g.category_label;
  s.subcategory = g.subcategory_label;
  // k counts tiles that are missing or blank too, since resume_round uses the number as an index
  // into board_tiles.
  int k = 0;
  for (InstanceId id : g.board_tiles) {
    if (const letter_tile* t = game.room.get<letter_tile>(id); t && t->uncovered && !t->blank) s.uncovered.push_back(k);
    ++k;
  }
  for (const consonant_key* key : game.room.all<consonant_key>())
    if (!key->visible) s.letters_used.push_back(key->letter);
  for (const vowel_key* key : game.room.all<vowel_key>())
    if (!key->visible) s.letters_used.push_back(key->letter);
  s.moves_left = g.moves_left;
  s.round_money = g.round_money;
  s.charges = g.charges;
  s.wheel_level = g.wheel_level;
  if (const round_keeper* k2 = game.room.find<round_keeper>()) s.price_paid = k2->price_paid;
  return s;
}

// Gives no snapshot while the wheel, a letter or a tile is moving, or when the round is resuming
// or over; the last one written then stays in place.
std::optional<RoundSnapshot> settled_round(const Game& game) {
  if (game.screen() != Screen::wheel || round_resuming(game) || round_judged_or_ended(game)) return std::nullopt;
  const wheel* w = game.room.find<wheel>();
  if (!w || w->entering || w->launched || w->turning_to_middle) return std::nullopt;
  const TurnState& t = game.state.turn;
  if (t.letters_in_flight > 0 || game.room.exists<moves_flight>()) return std::nullopt;
  for (const letter_tile* tile : board_tiles(game))
    if (tile_busy(*tile)) return std::nullopt;
  RoundSnapshot s = round_as_it_stands(game);
  switch (t.phase()) {
    case RoundPhase::ready_to_spin:
    // A board without hidden consonants needs no saved phase of its own, because resume_round
    // works that lock out again from the tiles.
    case RoundPhase::no_consonant_left: s.phase = Phase::ready_to_spin; return s;
    case RoundPhase::choosing_consonant: {
      // Only while the keyboard waits for the guess: once a key is taken the turn runs on.
      const consonant_keyboard* board = game.room.find<consonant_keyboard>();
      if (!board || !board->show_for_guess || t.consonant_keyboard_leaving || t.result <= 0 || w->last_stop < 1)
        return std::nullopt;
      s.phase = Phase::choosing_consonant;
      s.spin = RoundSnapshot::FixedSpin{w->rest_angle, paying_position(w->last_stop) - 1, Outcome::amount, t.result};
      return s;
    }
    case RoundPhase::buying_vowel: {
      const vowel_keyboard* v = game.room.find<vowel_keyboard>();
      if (!v || !(v->show_for_purchase || v->free_vowel)) return std::nullopt;
      s.phase = Phase::buying_vowel;
      s.free_vowel = v->free_vowel;
      return s;
    }
    case RoundPhase::solving: {
      const solve_countdown* c = game.room.find<solve_countdown>();
      // From a submitted answer on, nothing is kept here; add_judged_round adds the verdict's
      // snapshot.
      if (!c || t.answer != TurnState::Answer::none) return std::nullopt;
      s.phase = Phase::solving;
      s.typed_answer = typed_letters(game);
      s.countdown_left = c->time_left;
      return s;
    }
    default: return std::nullopt;
  }
}

void round_keeper::keep(const RoundSnapshot& s) {
  // has_last tells a real earlier snapshot from the default one a new keeper holds, which must not
  // suppress the first write.
  if (has_last && s == last) return;
  write_round_snapshot(game(), s);
  last = s;
  has_last = true;
  ++writes;
}

void round_keeper::on_end_step() {
  if (std::optional<RoundSnapshot> s = settled_round(game())) keep(*s);
}

// Saves the result as soon as the stop is fixed, since settled_round gives nothing for a launched
// wheel; a resume then brings the same outcome and not a new spin.
void spin_released(Game& game, const spin_end& end, const level_amounts& paid) {
  round_keeper* k = keeper(game);
  if (!k || round_resuming(game) || round_judged_or_ended(game)) return;
  RoundSnapshot s = round_as_it_stands(game);
  s.phase = Phase::ready_to_spin;
  s.moves_left -= 1;  // the launch spends it on the next frame
  const int paying = paying_position(end.position);
  const segment_info& seg = segment(paying);
  RoundSnapshot::FixedSpin spin;
  spin.stop_angle = end.rest_angle;
  spin.segment = paying - 1;
  switch (seg.kind) {
    case segment_kind::amount:
      spin.outcome = Outcome::amount;
      spin.amount = segment_amount(paying, paid);
      break;
    case segment_kind::vowel: spin.outcome = Outcome::free_vowel; break;
    case segment_kind::extra_moves: spin.outcome = Outcome::extra_moves; break;
    case segment_kind::spin_again: spin.outcome = Outcome::spin_again; break;
  }
  s.spin = spin;
  k->keep(s);
}

void keep_round_now(Game& game) {
  if (round_keeper* k = keeper(game))
    if (std::optional<RoundSnapshot> s = settled_round(game)) k->keep(*s);
}

// Called once the round is marked as judged, when settled_round gives nothing any more, so it
// builds the snapshot directly. The caller commits the action, which puts pay and verdict in one
// save.
void add_judged_round(Game& game, SaveAction& action, bool won, double paid) {
  round_keeper* k = keeper(game);
  if (!k) return;
  RoundSnapshot s = round_as_it_stands(game);
  s.phase = Phase::judged;
  s.won = won;
  s.paid = paid;
  add_round_snapshot(action, s);
  k->last = s;
  k->has_last = true;
}

bool commit_round_start(Game& game) {
  round_keeper* k = keeper(game);
  if (!k) return save_player(game);
  // The price must be set first: round_as_it_stands reads it from the keeper.
  k->price_paid = round_price_for_level(game.state.wheel_level);
  RoundSnapshot s = round_as_it_stands(game);
  SaveAction action(game, "round started");
  action.player();
  add_round_snapshot(action, s);
  k->last = s;
  k->has_last = true;
  return action.commit();
}

bool resume_round(Game& game, const RoundSnapshot& snapshot) {
  if (!lay_out_word(game, snapshot.phrase)) {
    game.log("round_snapshot.ini: its phrase fits no board; a new round is drawn");
    return false;
  }
  GameState& g = game.state;
  g.moves_left = snapshot.moves_left;
  g.round_money = snapshot.round_money;
  g.charges = snapshot.charges;
  g.category_label = snapshot.category;
  g.subcategory_label = snapshot.subcategory;
  game.settings_object().round_building_type = snapshot.theme;
  for (int k : snapshot.uncovered) {
    // Saved indices are checked against this board; one outside it, or on a missing or blank tile,
    // is skipped.
    if (k < 0 || k >= static_cast<int>(g.board_tiles.size())) continue;
    letter_tile* t = game.room.get<letter_tile>(g.board_tiles[static_cast<std::size_t>(k)]);
    if (!t || t->blank) continue;
    // Shown open at once, paid long ago.
    t->uncovered = true;
    t->solve_letter = t->letter;
    t->box_sprite = std::string(tile_open_sprite);
    t->flip_scale = 1;
  }
  for (const std::string& letter : snapshot.letters_used) {
    for (consonant_key* key : game.room.all<consonant_key>())
      if (key->letter == letter) key->visible = false;
    for (vowel_key* key : game.room.all<vowel_key>())
      if (key->letter == letter) key->visible = false;
  }
  if (no_hidden_consonant(game)) g.turn.no_consonant_lock = true;
  // Both angles are set to the saved stop so that the wheel stands there at rest; without a saved
  // spin it keeps its angle.
  if (wheel* w = game.room.find<wheel>(); w && snapshot.spin)
    w->wheel_angle = w->rest_angle = snapshot.spin->stop_angle;
  round_keeper* k = keeper(game);
  if (k) {
    k->price_paid = snapshot.price_paid;
    k->resumed = true;
    // The loaded snapshot counts as the last one written, so an unchanged round is not written
    // again.
    k->last = snapshot;
    k->has_last = true;
  }
  game.room.create<round_resumer>(0, 0).snapshot = snapshot;
  game.log("Round resumed: " + std::string(phase_name_of(snapshot.phase)));
  return true;
}

bool round_was_resumed(const Game& game) {
  const round_keeper* k = game.room.find<round_keeper>();
  return k && k->resumed;
}

bool round_resuming(const Game& game) { return game.room.exists<round_resumer>(); }

// Waits until the wheel's gates are open, starts the saved phase once, and for a solve stays on
// until the countdown exists.
void round_resumer::on_end_step() {
  Game& g = game();
  if (phase_started) {
    finish_solve();
    return;
  }
  const wheel* w = room().find<wheel>();
  const TurnState& t = state().turn;
  const RoundPhase p = t.phase();
  // With no consonant left the phase does not tell the solve button's growth apart: the wheel's
  // own gates do.
  const bool free = w && !w->entering && !t.lock_wheel && !t.solve_button_moving && t.score_result &&
                    (p == RoundPhase::ready_to_spin || p == RoundPhase::no_consonant_left);
  if (!free) {
    // The player got in first (or the wheel never came free): the round stays as it stands.
    const bool player_acted = w && !w->entering && p != RoundPhase::held && p != RoundPhase::no_consonant_left;
    // The 1201st step of waiting gives up. Removing the resumer lets the keeper save again,
    // starting from the round as it now stands.
    if (player_acted || ++waited > resume_patience_frames) destroy();
    return;
  }
  start_phase();
  tile_paid(g);  // the vowel button by the round money
  // A solve still needs its countdown and typed letters; the other phases are complete after this
  // step.
  if (snapshot.phase != Phase::solving) destroy();
}

void round_resumer::start_phase() {
  Game& g = game();
  phase_started = true;
  switch (snapshot.phase) {
    case Phase::ready_to_spin:
      // The saved count already has the launch's move taken off, so the outcome is applied without
      // spending another.
      if (snapshot.spin) resume_spin_outcome(g, *snapshot.spin);
      else if (state().moves_left <= 0) start_last_chance_solve(g);
      break;
    case Phase::choosing_consonant:
      if (snapshot.spin) resume_spin_outcome(g, *snapshot.spin);
      break;
    case Phase::buying_vowel:
      // A free vowel opens again; a purchase was not charged yet, so the round waits for a
      // spin and the player may open it again.
      if (snapshot.free_vowel) resume_spin_outcome(g, {0, 0, Outcome::free_vowel, 0});
      break;
    case Phase::solving:
      if (state().moves_left <= 0) {
        // This solve was counted as a played round when it first opened; opening it again
        // must not count it twice.
        const double played = state().played_rounds;
        start_last_chance_solve(g);
        if (state().played_rounds != played) {
          state().played_rounds = played;
          save_played_rounds(g);
        }
      } else {
        tap_solve_button(g);
      }
      break;
    case Phase::judged: break;
  }
}

void round_resumer::finish_solve() {
  // The solve's countdown comes a frame after the tap; then the typed letters go back in and
  // the countdown stands where it stood.
  solve_countdown* c = room().find<solve_countdown>();
  if (!c) {
    if (++waited > resume_patience_frames) destroy();
    return;
  }
  c->time_left = snapshot.countdown_left;
  // Split by UTF-8 characters, not bytes: ÄB is three bytes but two letters to type.
  for (const std::string& letter : utf8_chars(snapshot.typed_answer)) type_letter(game(), letter);
  destroy();
}

}  // namespace wt
