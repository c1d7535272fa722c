#pragma once
#include "core/game_object.h"

namespace wt {

class Game;

// The city screen's controller. On creation it lays out the screen and builds the city
// (build_city); its timer fades the city music in. In its first frame it names the art of
// the walkers, the detail panel and the wheel screen ahead, so the canvas can make it in idle time.
enum class city_screen_controller_timer { music_fade_in = 0 };

class city_screen_controller final : public GameObject {
  WT_KIND(city_screen_controller)
 public:
  void on_create() override;
  void on_alarm(int k) override;
  // Draws nothing: names the art the player may open next, to be made in idle time.
  void on_draw(Canvas& c) override;

 private:
  bool art_named = false;
};

// Layout, random seed, tap registration and the city's contents: the controller's first step.
void enter_city_screen(Game& game);

// Builds the city screen's contents in their order.
void build_city(Game& game);
// The city background object at the screen centre.
void create_city_background(Game& game);
// The city screen's own set-up after its controller: power saving, textures, music gain, ads.
void finish_city_screen(Game& game);

}  // namespace wt
