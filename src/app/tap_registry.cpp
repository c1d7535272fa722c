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
#include "round/charges_button.h"
#include "round/collect_button.h"
#include "round/leave_button.h"
#include "round/leave_dialog.h"
#include "round/notice_panel.h"
#include "round/result_panel.h"
// --- end of kind headers ---

namespace wt {

void register_tappable_kinds(Game& game) {
  // Each kind joins in its place once it exists. The places still open, in order:
  //   start screen: start button, development button; pause button, popup close, music and
  //     effects switches, development money buttons;
  //   the wheel, the level-up popup's OK;
  //   consonant keys, vowel button, vowel keys, vowel cancel, buy-vowel toggle in a solve,
  //     solve button, solve cancel, solve delete, solve OK;
  //   (then the round end's own, here:)
  register_tappable<collect_button>(game);
  register_tappable<charges_button>(game);
  register_tappable<notice_ok_button>(game);
  register_tappable<leave_button>(game);
  register_tappable<leave_dialog_button>(game);
  register_tappable<wheel_button>(game);
  register_tappable<building>(game);
  register_tappable<buy_button>(game);
  // (payout marker)
  register_tappable<panel_close_button>(game);
  // (tutorial panel and its blocker; video offer, its video button and close button)
  // Blockers, in order: (pause popup, level-up), the notices' (first charges, no consonant),
  // the result's, the leave dialog's, the detail panel's, (video offer), (start screen).
  register_tappable<notice_blocker>(game);
  register_tappable<result_blocker>(game);
  register_tappable<leave_blocker>(game);
  register_tappable<panel_blocker>(game);
}

}  // namespace wt
