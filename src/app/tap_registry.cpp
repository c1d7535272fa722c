#include "app/tap_registry.h"
#include "engine/tap_dispatcher.h"

// The registry of tappable and blocking kinds, in its fixed order (the order only decides ties
// between equal depths). Each kind joins here, in its place, once it exists in the game.
// Includes of the kinds' headers go in the block below, one line each.
// --- kind headers ---
#include "city/buy_button.h"
#include "city/building.h"
#include "city/panel_blocker.h"
#include "city/panel_close_button.h"
#include "city/wheel_button.h"
#include "guess/answer_button.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_key.h"
#include "guess/delete_button.h"
#include "guess/solve_button.h"
#include "guess/solve_cancel_button.h"
#include "guess/vowel_button.h"
#include "guess/vowel_cancel_button.h"
#include "guess/vowel_key.h"
// --- end of kind headers ---

namespace wt {

void register_tappable_kinds(Game& game) {
  // Each kind joins in its place once it exists. The places still open, in order:
  //   start screen: start button, development button; pause button, popup close, music and
  //     effects switches, development money buttons;
  //   the wheel, the level-up popup's OK;
  //   result collect button, charges button, first-charges OK, leave button, leave dialog's
  //     button, no-consonant OK.
  // (the wheel, the level-up popup's OK)
  register_tappable<consonant_key>(game);
  register_tappable<vowel_button>(game);
  register_tappable<vowel_key>(game);
  register_tappable<vowel_cancel_button>(game);
  register_tappable<buy_toggle>(game);
  register_tappable<solve_button>(game);
  register_tappable<solve_cancel_button>(game);
  register_tappable<delete_button>(game);
  register_tappable<answer_button>(game);
  register_tappable<wheel_button>(game);
  register_tappable<building>(game);
  register_tappable<buy_button>(game);
  // (payout marker)
  register_tappable<panel_close_button>(game);
  // (tutorial panel and its blocker; video offer, its video button and close button)
  // Blockers, in order: (pause popup, level-up, first charges, result, no consonant, leave),
  // the detail panel's, (video offer), (start screen).
  register_tappable<panel_blocker>(game);
}

}  // namespace wt
