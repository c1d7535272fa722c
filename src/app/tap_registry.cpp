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
#include "wheel/wheel.h"
// --- end of kind headers ---

namespace wt {

void register_tappable_kinds(Game& game) {
  // start screen, pause popup, development buttons
  // register_tappable<start_game>(game);
  // register_tappable<dummy_company>(game);
  // register_tappable<pause>(game);
  // register_tappable<exit_pause>(game);
  // register_tappable<toggle_sound>(game);
  // register_tappable<toggle_effects>(game);
  // register_tappable<cheat_wm>(game);
  // register_tappable<cheat_hm>(game);
  // wheel
  register_tappable<wheel>(game);
  // register_tappable<wheelup_ok>(game);
  // keyboards, vowels, solving
  // register_tappable<letter_keyboard>(game);
  // register_tappable<vokal>(game);
  // register_tappable<letter_vokal>(game);
  // register_tappable<reset_vokal>(game);
  // register_tappable<buy_vok_raten>(game);
  // register_tappable<raten>(game);
  // register_tappable<reset_raten>(game);
  // register_tappable<del_last_raten>(game);
  // register_tappable<raten_ok>(game);
  // round end
  // register_tappable<result_exit>(game);
  // register_tappable<powerup>(game);
  // register_tappable<power_up_ok>(game);
  // register_tappable<return_to_main>(game);
  // register_tappable<return_to_main_button>(game);
  // register_tappable<no_kon_ok>(game);
  // city
  register_tappable<wheel_button>(game);
  register_tappable<building>(game);
  register_tappable<buy_button>(game);
  // register_tappable<payout>(game);
  register_tappable<panel_close_button>(game);
  // register_tappable<tutorial>(game);
  // register_tappable<tut_block>(game);
  // videos
  // register_tappable<advertfilm>(game);
  // register_tappable<video_button>(game);
  // register_tappable<video_cncl>(game);
  // blockers
  // register_tappable<pause_click_blocker>(game);
  // register_tappable<wheel_up_block>(game);
  // register_tappable<first_ladung_blocker>(game);
  // register_tappable<result_block>(game);
  // register_tappable<no_con_blocker>(game);
  // register_tappable<leave_to_main_blocker>(game);
  register_tappable<panel_blocker>(game);
  // register_tappable<video_click_blocker>(game);
  // further kinds that only swallow taps
  // register_tappable<start_screen>(game);
  (void)game;
}

}  // namespace wt
