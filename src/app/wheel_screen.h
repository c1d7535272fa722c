#pragma once
#include <string>

#include "core/game_object.h"

namespace wt {

class Game;

// The wheel screen's controller: builds the round's fixed objects, draws the screen's
// background and the two category labels of the current word (held in the game state).
class wheel_screen_controller final : public GameObject {
  WT_KIND(wheel_screen_controller)
 public:
  void on_create() override;
  void on_draw(Canvas& c) override;
};

// Builds the wheel screen's contents in their order (run by wheel_screen_controller on its creation).
void build_wheel_screen(Game& game);
// The wheel screen's own set-up after its controller: textures, and the display kept on.
void finish_wheel_screen(Game& game);
// The screen's background and category labels (the controller's drawing).
void draw_wheel_screen(Canvas& c, const Game& game);
// Names the screen's large images to `c` as art to make ahead (see Canvas::prepare_sprite).
void prepare_wheel_screen_art(Canvas& c, const Game& game);

// Where the two labels stand.
inline constexpr double category_y = 90;
inline constexpr double subcategory_y = 175;

}  // namespace wt
