#pragma once
// The three rewarded-video offers and how the rest of the game opens them:
// - the wheel-money button in the city footer (create_wheel_money_offer, by the city's set-up);
// - the building-money popup over the detail panel (open_building_money_offer, through the
//   game state's hook, when an upgrade costs more than the building money held);
// - the charges popup on the wheel screen (open_charges_offer, by the charges button when no
//   charge is left). While it exists the solve countdown stands still.
#include "core/game.h"

namespace wt {

void create_wheel_money_offer(Game& game);
// Opens the building-money popup for the amount still missing (price - building money).
void open_building_money_offer(Game& game, double missing);
// Opens the charges popup with its blocker; does nothing while one is open.
void open_charges_offer(Game& game);
// Installs the hooks through which the city opens the building-money offer.
void install_video_offer_hooks(Game& game);

// The attribution reports of a granted reward: a session start, then the "AdColony" event.
void report_video_reward(Game& game, std::string_view event_name);
inline constexpr std::string_view attribution_category = "AdColony";
inline constexpr std::string_view event_wheel_money = "Wheel_Money";
inline constexpr std::string_view event_building_money = "Building_Money";
inline constexpr std::string_view event_charges = "Power_Up";

// The sparkle at a video button's corner: its scale swings between 0.5 and 1 on a sine curve
// while it turns a degree a frame.
struct sparkle_swing {
  double phase = 1;  // rises to 1, falls to 0.5, rises again
  bool falling = true;
  double scale = 1;
  double angle = 0;
  void advance();
};

}  // namespace wt
