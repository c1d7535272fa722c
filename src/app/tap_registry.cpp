#include "app/tap_registry.h"
#include "engine/tap_dispatcher.h"

#include "city/buy_button.h"
#include "city/building.h"
#include "city/level_up_ok_button.h"
#include "city/payout_marker.h"
#include "city/level_up_blocker.h"
#include "city/panel_blocker.h"
#include "city/panel_close_button.h"
#include "city/wheel_button.h"
#include "app/start_button.h"
#include "app/start_screen.h"
#include "app/legal_link.h"
#include "app/pause_button.h"
#include "app/pause_close_button.h"
#include "app/pause_blocker.h"
#include "app/sound_switch.h"
#include "app/dev_money_button.h"
#include "city/tutorial_panel.h"
#include "city/tutorial_dimmer.h"
#include "guess/answer_button.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_key.h"
#include "guess/delete_button.h"
#include "guess/solve_button.h"
#include "guess/solve_cancel_button.h"
#include "guess/vowel_button.h"
#include "guess/vowel_cancel_button.h"
#include "guess/vowel_key.h"
#include "wheel/wheel.h"
#include "round/charges_button.h"
#include "round/collect_button.h"
#include "round/leave_button.h"
#include "round/leave_dialog.h"
#include "round/notice_panel.h"
#include "round/result_panel.h"
#include "ads/wheel_money_offer.h"
#include "ads/video_button.h"
#include "ads/video_close_button.h"
#include "ads/video_offer_blocker.h"
#include "ads/stand_in_video.h"
#include "ads/stand_in_close_button.h"

namespace wt {

// The registry of tappable and blocking kinds, in its fixed order (the order only decides ties
// between equal depths).
void register_tappable_kinds(Game& game) {
  // The start screen, the pause popup and the development buttons.
  register_tappable<start_button>(game);
  register_tappable<legal_link>(game);
  register_tappable<pause_button>(game);
  register_tappable<pause_close_button>(game);
  register_tappable<music_switch>(game);
  register_tappable<effects_switch>(game);
  register_tappable<dev_wheel_money_button>(game);
  register_tappable<dev_building_money_button>(game);
  // The wheel and the level-up.
  register_tappable<wheel>(game);
  register_tappable<level_up_ok_button>(game);
  // The keyboards, the vowels, solving.
  register_tappable<consonant_key>(game);
  register_tappable<vowel_button>(game);
  register_tappable<vowel_key>(game);
  register_tappable<vowel_cancel_button>(game);
  register_tappable<buy_toggle>(game);
  register_tappable<solve_button>(game);
  register_tappable<solve_cancel_button>(game);
  register_tappable<delete_button>(game);
  register_tappable<answer_button>(game);
  // The round end.
  register_tappable<collect_button>(game);
  register_tappable<charges_button>(game);
  register_tappable<notice_ok_button>(game);
  register_tappable<leave_button>(game);
  register_tappable<leave_dialog_button>(game);
  // The city.
  register_tappable<wheel_button>(game);
  register_tappable<building>(game);
  register_tappable<buy_button>(game);
  register_tappable<payout_marker>(game);
  register_tappable<panel_close_button>(game);
  register_tappable<tutorial_panel>(game);
  register_tappable<tutorial_dimmer>(game);
  // The video offers: the footer's button, a popup's video and close buttons, the stand-in's close.
  register_tappable<wheel_money_offer>(game);
  register_tappable<video_button>(game);
  register_tappable<video_close_button>(game);
  register_tappable<stand_in_close_button>(game);
  // Blockers, in order: the pause popup's, the level-up's, the notices' (first charges, no
  // consonant), the result's, the leave dialog's, the detail panel's, the video popups', the
  // stand-in video, then the start screen, which only swallows taps.
  register_tappable<pause_blocker>(game);
  register_tappable<level_up_blocker>(game);
  register_tappable<notice_blocker>(game);
  register_tappable<result_blocker>(game);
  register_tappable<leave_blocker>(game);
  register_tappable<panel_blocker>(game);
  register_tappable<video_offer_blocker>(game);
  register_tappable<stand_in_video>(game);
  register_tappable<start_screen>(game);
}

}  // namespace wt
