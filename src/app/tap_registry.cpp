#include "app/tap_registry.h"
#include "engine/tap_dispatcher.h"

// The registry of tappable and blocking kinds, in its fixed order (the order only decides ties
// between equal depths). Each kind joins here, in its place, once it exists in the game.
// Includes of the kinds' headers go in the block below, one line each.
// --- kind headers ---
#include "city/buy_button.h"
#include "city/building.h"
#include "city/level_up_ok_button.h"
#include "city/payout_marker.h"
#include "city/level_up_blocker.h"
#include "city/panel_blocker.h"
#include "city/panel_close_button.h"
#include "city/wheel_button.h"
// --- end of kind headers ---

namespace wt {

void register_tappable_kinds(Game& game) {
  // Each kind joins in its place once it exists. The places still open, in order:
  //   start screen: start button, development button; pause button, popup close, music and
  //     effects switches, development money buttons;
  //   the wheel;
  //   consonant keys, vowel button, vowel keys, vowel cancel, buy-vowel toggle in a solve,
  //     solve button, solve cancel, solve delete, solve OK;
  //   result collect button, charges button, first-charges OK, leave button, leave dialog's
  //     button, no-consonant OK.
  register_tappable<level_up_ok_button>(game);
  register_tappable<wheel_button>(game);
  register_tappable<building>(game);
  register_tappable<buy_button>(game);
  register_tappable<payout_marker>(game);
  register_tappable<panel_close_button>(game);
  // (tutorial panel and its blocker; video offer, its video button and close button)
  // Blockers, in order: (pause popup), the level-up's, (first charges, result, no consonant,
  // leave), the detail panel's, (video offer), (start screen).
  register_tappable<level_up_blocker>(game);
  register_tappable<panel_blocker>(game);
}

}  // namespace wt
