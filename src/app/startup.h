#pragma once
#include "core/game_object.h"

namespace wt {

class Game;

// The start-up screen's controller: runs start_up on its creation.
class startup_screen final : public GameObject {
  WT_KIND(startup_screen)
 public:
  void on_create() override;
  void on_draw(Canvas&) override {}
};

// Start-up: direct drawing, window and logical size, texts, the run-long objects, then the
// city screen (entered at the end of the current frame).
void start_up(Game& game);
// The run-long settings object, created on first use with the word lists wired in.
class game_settings;
game_settings& ensure_game_settings(Game& game);

}  // namespace wt
