#pragma once
#include <string>

#include "core/game_object.h"
#include "engine/effects.h"

namespace wt {

// The won amount riding on the consonant keyboard, in its segment's colour fading to orange.
class result_follower final : public GameObject {
  WT_KIND(result_follower)
 public:
  Color colour = white;
  bool fading = false;
  double fade = 0;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
  void start_fading() { fading = true; }
};

}  // namespace wt
