#pragma once
// The round snapshot: everything needed to put a round back as the player left it at its last
// settled moment, kept in the save folder while the round runs and removed when it ends.
//
// File format: round_snapshot.ini, one section [Round], every key always written, in this
// order, each value in double quotes:
//   Version      "1"
//   SaveId       the save's own id (32 lowercase hex digits, from player_data.ini)
//   Phase        ready_to_spin | choosing_consonant | buying_vowel | solving | judged
//   Phrase       the round's word or phrase as laid out on the board
//   Theme        the building type whose theme the word is from (0..11)
//   Category, Subcategory   the labels shown above the board
//   Uncovered    board positions (0..55) of the uncovered tiles, comma separated, ascending
//   LettersUsed  the letters guessed or bought, comma separated, in the order used
//   Moves, RoundMoney, Charges, WheelLevel, PricePaid   numbers
//   FreeVowel    0 | 1: the vowel keyboard is open for the wheel's free vowel
//   TypedAnswer  the letters typed into an open solve
//   CountdownLeft   the solve countdown's steps left
//   Won, Paid    the verdict of a judged round and what its settlement credited
//   Spin         0 | 1: a spin was launched and its end is fixed
//   SpinStop     the wheel angle the spin stops at (degrees)
//   SpinSegment  the segment it stops on (0..11)
//   SpinOutcome  amount | free_vowel | extra_moves | spin_again
//   SpinAmount   what each uncovered letter pays, for an amount
//   Check        check value (made as player_data.ini's, with the [checks] word round_snapshot)
//                of the lines above as key=value, without their quotes, each ending in "\n"
// Texts are written as they stand but for '%', '"', control characters and bytes above ASCII,
// which are written as %XX (so are the commas inside a list's item).
// Numbers are written so that they read back exactly. A file that is not whole, fails its
// check, holds a value out of range or carries another save's id is ignored: it is set aside
// as round_snapshot.ini.bad (its last good copy, if it is valid, is taken instead) and the log
// says why.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace wt {

class Game;
class SaveAction;
struct CheckWords;

struct RoundSnapshot {
  enum class Phase { ready_to_spin, choosing_consonant, buying_vowel, solving, judged };
  enum class SpinOutcome { amount, free_vowel, extra_moves, spin_again };
  // A spin whose end was fixed at the release that launched it.
  struct FixedSpin {
    double stop_angle = 0;
    int segment = 0;
    SpinOutcome outcome = SpinOutcome::amount;
    double amount = 0;
    bool operator==(const FixedSpin&) const = default;
  };

  Phase phase = Phase::ready_to_spin;
  std::string phrase;
  int theme = 0;
  std::string category, subcategory;
  std::vector<int> uncovered;             // board positions, ascending
  std::vector<std::string> letters_used;  // one letter each (UTF-8)
  double moves_left = 0, round_money = 0, charges = 0, wheel_level = 1, price_paid = 0;
  bool free_vowel = false;
  std::string typed_answer;   // solving
  double countdown_left = 0;  // solving
  bool won = false;           // judged
  double paid = 0;            // judged
  std::optional<FixedSpin> spin;

  bool operator==(const RoundSnapshot&) const = default;
};

inline constexpr std::string_view round_snapshot_file = "round_snapshot.ini";
// A snapshot is well under 2 KB; larger is damaged.
inline constexpr std::size_t round_snapshot_limit = 16u << 10;
// The board's positions.
inline constexpr int round_snapshot_tiles = 56;

// The file's text for the save with `save_id`, checked with `checks` (check_words(game)).
std::string round_snapshot_text(const CheckWords& checks, std::string_view save_id, const RoundSnapshot& snapshot);
// Why the text is not a valid snapshot of the save with `save_id`, or "" when it is one;
// `out` receives it when valid.
std::string round_snapshot_problem(const CheckWords& checks, std::string_view text, std::string_view save_id,
                                   RoundSnapshot* out = nullptr);

// Writes the snapshot atomically through the journal, as an action of its own. False when the
// write is held in memory (as every save's is).
bool write_round_snapshot(Game& game, const RoundSnapshot& snapshot);
// The snapshot in the commit of another action, e.g. the judged round's with its pay, so that
// a kill finds the money and the snapshot of the verdict together, never a paid round that
// could be resumed before its verdict.
SaveAction& add_round_snapshot(SaveAction& action, const RoundSnapshot& snapshot);
// The snapshot of this save, if there is a valid one; one that is not is set aside and logged.
// Call after the player file was loaded (the save id comes from it).
std::optional<RoundSnapshot> read_round_snapshot(Game& game);
// The round ended: the snapshot and its last good copy go. (A judged snapshot that a held
// write brings back later only says that the round was settled.)
void remove_round_snapshot(Game& game);

}  // namespace wt
