#include "shell/mouse_control.h"

// The registry of tappable and blocking kinds, in its fixed order (the order only decides ties
// between equal depths). Each kind joins here, in its place, once it exists in the game.
// Includes of the kinds' headers go in the block below, one line each.
// --- kind headers ---
#include "city/build_action.h"
#include "city/buildings.h"
#include "city/detail_click_blocker.h"
#include "city/exit_build_details.h"
#include "city/goto_wheel.h"
// --- end of kind headers ---

namespace wt {

void add_objects_for_mouse_handler(Game& game) {
  // start screen, pause popup, development buttons
  // mouseAddObject<start_game>(game);
  // mouseAddObject<dummy_company>(game);
  // mouseAddObject<pause>(game);
  // mouseAddObject<exit_pause>(game);
  // mouseAddObject<toggle_sound>(game);
  // mouseAddObject<toggle_effects>(game);
  // mouseAddObject<cheat_wm>(game);
  // mouseAddObject<cheat_hm>(game);
  // wheel
  // mouseAddObject<wheel>(game);
  // mouseAddObject<wheelup_ok>(game);
  // keyboards, vowels, solving
  // mouseAddObject<letter_keyboard>(game);
  // mouseAddObject<vokal>(game);
  // mouseAddObject<letter_vokal>(game);
  // mouseAddObject<reset_vokal>(game);
  // mouseAddObject<buy_vok_raten>(game);
  // mouseAddObject<raten>(game);
  // mouseAddObject<reset_raten>(game);
  // mouseAddObject<del_last_raten>(game);
  // mouseAddObject<raten_ok>(game);
  // round end
  // mouseAddObject<result_exit>(game);
  // mouseAddObject<powerup>(game);
  // mouseAddObject<power_up_ok>(game);
  // mouseAddObject<return_to_main>(game);
  // mouseAddObject<return_to_main_button>(game);
  // mouseAddObject<no_kon_ok>(game);
  // city
  mouseAddObject<goto_wheel>(game);
  mouseAddObject<buildings>(game);
  mouseAddObject<build_action>(game);
  // mouseAddObject<payout>(game);
  mouseAddObject<exit_build_details>(game);
  // mouseAddObject<tutorial>(game);
  // mouseAddObject<tut_block>(game);
  // videos
  // mouseAddObject<advertfilm>(game);
  // mouseAddObject<video_button>(game);
  // mouseAddObject<video_cncl>(game);
  // blockers
  // mouseAddObject<pause_click_blocker>(game);
  // mouseAddObject<wheel_up_block>(game);
  // mouseAddObject<first_ladung_blocker>(game);
  // mouseAddObject<result_block>(game);
  // mouseAddObject<no_con_blocker>(game);
  // mouseAddObject<leave_to_main_blocker>(game);
  mouseAddObject<detail_click_blocker>(game);
  // mouseAddObject<video_click_blocker>(game);
  // further kinds that only swallow taps
  // mouseAddObject<start_screen>(game);
  (void)game;
}

}  // namespace wt
