#pragma once
#include "platform/instance.h"

namespace wt {

class Game;

// The city screen's controller. On creation it lays out the screen and builds the city
// (start_room); its timer 0 fades the city music in.
class init_game_area final : public Instance {
  WT_KIND(init_game_area)
 public:
  void on_create() override;
  void on_alarm(int k) override;
  void on_draw(Canvas&) override {}
};

namespace shell {
// Layout, random seed, tap registration and the city's contents: the controller's first step.
// (Its own namespace because the controller kind carries the same name.)
void init_game_area(Game& game);
}  // namespace shell

// Builds the city screen's contents in their order.
void start_room(Game& game);
// The city background object at the screen centre.
void create_background(Game& game);
// The city screen's own set-up after its controller: power saving, textures, music gain, ads.
void city_screen_setup(Game& game);

}  // namespace wt
