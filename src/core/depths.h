#pragma once
// Drawing depths, one table per screen, each from back to front. A lower depth is drawn on top
// and wins a tap (equal depths: the kind registered first, app/tap_registry.cpp), so these
// values are the screens' draw order and tap order: change one only with its neighbours in view.

namespace wt {

// Objects that may stand on any screen, over each screen's own.
namespace every_screen_depth {
// A video offer (building money in the city, charges on the wheel screen): over the detail
// panel and the level-up, under the pause popup.
inline constexpr double video_blocker = -130;
inline constexpr double video_popup = -131;
inline constexpr double video_controls = -132;        // its video and close buttons
inline constexpr double save_failure_notice = -1000;  // over all the game's own
inline constexpr double stand_in_video = -10000;      // the desktop's stand-in ad video, over everything
inline constexpr double stand_in_close_button = -10001;
inline constexpr double video_failed_notice = -10001;  // a failed video's notice, over the stand-in's video too
}  // namespace every_screen_depth

// The city screen.
namespace city_depth {
inline constexpr double background = 10000;
inline constexpr double street = 70;
inline constexpr double building = 52;            // a building, owned or not, but for the two below
inline constexpr double marker_behind = 51;       // a payout marker of a building at `building`
inline constexpr double walker = 40;              // in front of the buildings, behind the footer
inline constexpr double wheel_button = -50;       // the footer's wheel button
inline constexpr double footer_display = -51;     // the footer's money counters
inline constexpr double bahnhof_owned = -52;      // in front: its street's walkers (one less) pass behind it
inline constexpr double wheel_money_offer = -52;  // the footer's wheel-money video button
inline constexpr double friseur_owned = -54;      // the same for the Friseur's street
inline constexpr double marker_front = -60;       // a payout marker of a building in front
inline constexpr double pause_button = -60;       // below every popup's blocker: a panel or the tutorial covers it
inline constexpr double money_spark = -69;        // the four sparks beside flying money, behind it
inline constexpr double flying_money = -70;       // money flying to the footer
inline constexpr double panel_blocker = -100;
inline constexpr double detail_panel = -101;
inline constexpr double detail_panel_controls = -102;  // its buy/upgrade and close buttons
inline constexpr double level_up_blocker = -110;
inline constexpr double level_up_popup = -111;
inline constexpr double level_up_ok_button = -112;
inline constexpr double tutorial_dimmer = -112;
inline constexpr double tutorial_panel = -113;  // above the detail panel, below the start screen
inline constexpr double pause_blocker = -150;   // above all else of the city, start screen and tutorial included
inline constexpr double pause_popup = -151;
inline constexpr double pause_controls = -152;  // its close button, sound switches, links and money button
// In front of everything: what covers the screen (the start screen) hides everything behind
// it from drawing, and the controller draws nothing but must still name the art.
inline constexpr double controller = -1e9;
}  // namespace city_depth

// The start screen, over the city on a run's first entry (over the tutorial, under the pause popup).
namespace start_depth {
inline constexpr double screen = -120;
inline constexpr double button = -121;  // the start button and the links under it
}  // namespace start_depth

// The wheel screen, where a round is played.
namespace wheel_screen_depth {
inline constexpr double background = 10000;  // the controller: background and category labels
inline constexpr double button_hidden = 51;  // the vowel and solve buttons while hidden (not drawn)
inline constexpr double charges_hidden = 51;
inline constexpr double tile = 50;                 // above the background and wall, below every control
inline constexpr double solve_cancel_judged = 50;  // the solve's cancel button once the answer is judged
inline constexpr double wheel = 10;                // over the tiles, under the keyboards and the buttons
inline constexpr double leave_button_hidden = 1;
inline constexpr double hud = -50;       // the moves and round money displays
inline constexpr double keyboard = -50;  // a keyboard and its keys as made, parked below the screen
inline constexpr double key = -50;
inline constexpr double button_shown = -51;  // the vowel and solve buttons while shown
inline constexpr double leave_button = -51;
inline constexpr double consonant_keyboard_for_solve = -51;
inline constexpr double vowel_keyboard_for_purchase = -51;
inline constexpr double consonant_key_for_solve = -52;
inline constexpr double vowel_key_for_purchase = -52;
inline constexpr double consonant_keyboard_for_guess = -52;
inline constexpr double vowel_keyboard_for_solve = -52;
inline constexpr double consonant_key_for_guess = -53;
inline constexpr double vowel_key_for_solve = -53;
inline constexpr double result_follower = -54;       // the won amount riding on the consonant keyboard
inline constexpr double charges_after_answer = -54;  // the charges button once the answer is judged
inline constexpr double keyboard_controls = -55;     // OK, "Del", both cancel buttons, the Buy toggle
inline constexpr double solve_countdown = -56;
inline constexpr double outcome_message = -58;
inline constexpr double letter_flight = -60;  // flying and dropping letters, the extra moves' flight
inline constexpr double charges_button = -70;
// Every popup's controls above its blocker, the result above every other control.
inline constexpr double notice_blocker = -80;  // its panel and Ok 1 and 2 above; each purpose 3 further up
inline constexpr double leave_blocker = -90;
inline constexpr double leave_dialog = -91;
inline constexpr double leave_dialog_button = -92;
inline constexpr double result_blocker = -95;
inline constexpr double result_panel = -96;
inline constexpr double collect_button = -97;
inline constexpr double coin = -98;
inline constexpr double count_up = -99;
inline constexpr double tile_effects = -100;  // the tiles' sparkles and the cursor's ring (the engine's default layer)
inline constexpr double balloon = -100;
inline constexpr double confetti = -101;
inline constexpr double sparkle = -102;
}  // namespace wheel_screen_depth

}  // namespace wt
