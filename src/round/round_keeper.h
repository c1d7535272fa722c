#pragma once
// Keeps the round in the save folder while it runs (storage/round_snapshot.h) and puts it back
// on the next start. A snapshot is taken at every settled moment (nothing turns, flies or
// counts, and the next step waits for the player) whose content changed, at the release that
// launches a spin (with its stop fixed), when the app goes to the background, and with the
// round start's and the verdict's own commits.
#include <optional>

#include "core/game_object.h"
#include "storage/round_snapshot.h"

namespace wt {

class SaveAction;
struct spin_end;
struct level_amounts;

// The round as it stands (the phase left as ready_to_spin, no spin), whatever it is doing.
RoundSnapshot round_as_it_stands(const Game& game);
// The snapshot of this moment when it is a settled one, else nullopt.
std::optional<RoundSnapshot> settled_round(const Game& game);

// Writes the round's snapshot at the end of every frame that left the round settled and
// changed. Created with the round's objects; silent while a resumed round is being put back
// and once the round is judged.
class round_keeper final : public GameObject {
  WT_KIND(round_keeper)
 public:
  RoundSnapshot last;  // what the save folder holds
  bool has_last = false;
  double price_paid = 0;  // the round price the city charged for this round
  bool resumed = false;   // this round was put back from a snapshot at the start
  int writes = 0;         // snapshots written this round (for the dump and the tests)

  void on_end_step() override;
  // Writes `s` unless the folder holds it already.
  void keep(const RoundSnapshot& s);
};

// The wheel was released for a spin that will end as `end`, paying by `paid`: the move it
// spends and its outcome are written now.
void spin_released(Game& game, const spin_end& end, const level_amounts& paid);
// The app goes to the background: the settled round, if it is settled, is written now.
void keep_round_now(Game& game);
// The verdict's commit carries the judged snapshot, so a kill never finds a paid round that
// could be resumed before its verdict.
void add_judged_round(Game& game, SaveAction& action, bool won, double paid);
// The round price (already taken from the wheel money in memory) and the first snapshot, in one
// commit, once the word is laid out.
bool commit_round_start(Game& game);
// Lays out the snapshot's round instead of drawing a word: the board with its uncovered tiles,
// the used keys hidden, moves, money and charges as they were; the phase follows once the
// wheel has come in. False when the phrase fits no board (the caller draws a word instead).
bool resume_round(Game& game, const RoundSnapshot& snapshot);
// The round on the wheel screen was put back from a snapshot (its price was paid before).
bool round_was_resumed(const Game& game);
// A resumed round is still being put back.
bool round_resuming(const Game& game);

}  // namespace wt
