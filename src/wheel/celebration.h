#pragma once
// The win celebration's pieces as the wheel creates them: seven balloons below the screen and
// a shower of confetti above it. They rise and fall with the round's result, which moves them.
#include <string_view>

#include "core/game_object.h"

namespace wt {

inline constexpr std::string_view balloon_sprite = "balloon";    // 5 looks
inline constexpr std::string_view confetti_sprite = "confetti";  // 8 looks
inline constexpr int balloon_looks = 5;
inline constexpr int confetti_looks = 8;
inline constexpr double celebration_depth = -60;  // over the round's controls

class balloon final : public GameObject {
  WT_KIND(balloon)
 public:
  int look = 0;
  void on_create() override;
  void on_draw(Canvas& c) override;
};

class confetti final : public GameObject {
  WT_KIND(confetti)
 public:
  int look = 0;
  void on_create() override;
  void on_draw(Canvas& c) override;
};

// How many confetti pieces each of the two batches has: fewer on an iPad.
struct confetti_batches {
  int first = 100, second = 30;
};
confetti_batches confetti_batch_sizes(const Game& game);

// Creates the celebration (called by the answer check when a round is won). The random source
// is reseeded first.
void win_animation(Game& game);

}  // namespace wt
