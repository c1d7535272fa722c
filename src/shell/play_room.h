#pragma once
#include <string>

#include "platform/instance.h"

namespace wt {

class Game;

// The wheel screen's controller: builds the round's fixed objects, draws the screen's
// background and the two category labels of the current word.
class play_room final : public Instance {
  WT_KIND(play_room)
 public:
  std::string kat;       // category label of the current word
  std::string kat_spez;  // sub-category label
  void on_create() override;
  void on_draw(Canvas& c) override;
};

// Builds the wheel screen's contents in their order (run by play_room on its creation).
void start_play_room(Game& game);
// The wheel screen's own set-up after its controller: textures, and the display kept on.
void wheel_screen_setup(Game& game);

// Where the two labels stand and the background's depth (behind everything of the round).
inline constexpr double kat_y = 90;
inline constexpr double kat_spez_y = 175;
inline constexpr double play_room_depth = 10000;

}  // namespace wt
