#pragma once
#include "platform/instance.h"

namespace wt {

class Game;

// The start-up screen's controller: runs init_game on its creation.
class init_start final : public Instance {
  WT_KIND(init_start)
 public:
  void on_create() override;
  void on_draw(Canvas&) override {}
};

// Start-up: direct drawing, window and logical size, texts, the run-long objects, then the
// city screen (entered at the end of the current frame).
void init_game(Game& game);

}  // namespace wt
