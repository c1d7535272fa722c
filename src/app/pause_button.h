#pragma once
#include "core/game_object.h"
#include "engine/tap_dispatcher.h"

namespace wt {

// The city's pause button in the top right corner (acts on release): opens the pause popup
// over its blocker. While the blocker exists it stays inert, so only one popup opens.
class pause_button final : public GameObject {
  WT_KIND(pause_button)
 public:
  release_button press;
  // Close to the corner, so that its tap area ends above the top row of the city's buildings
  // on a 3:4 screen.
  static constexpr double edge_gap = 4;

  void on_create() override;
  void on_tap() override;
  void on_global_press(double px, double py) override;
  void on_release() override;
  void on_global_release(double px, double py) override;
};

// Creates the pause button in the top right corner, 10 units from both edges.
void create_pause_button(Game& game);

}  // namespace wt
