#pragma once
#include "core/game_object.h"

namespace wt {

// Darkens the screen under a video popup and swallows every tap beside its controls.
class video_offer_blocker final : public GameObject {
  WT_KIND(video_offer_blocker)
 public:
  void on_create() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
