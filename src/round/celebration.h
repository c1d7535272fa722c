#pragma once
// The win celebration's motion: balloons rising and wobbling, confetti turning and falling, and
// the sparkle bursts the result panel throws once the balloons have gone.
#include "core/game_object.h"
#include "engine/effects.h"

namespace wt {

// Rises straight up at a whole 6..9 units per frame, drawn at scale 2, its width wobbling;
// removed once more than two and a half of its heights above the screen.
class balloon final : public GameObject {
  WT_KIND(balloon)
 public:
  explicit balloon(int kind = 0) : look(kind) {}
  int look = 0;  // 0..4
  double speed = 6;
  double wobble = 1;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;

 private:
  bool narrowing_ = true;
};

// Turns by a whole 1..3 degrees per frame either way, waits a second, then falls at a whole
// 8..15 units per frame; removed once more than two and a half of its heights below the screen.
enum class confetti_piece_timer { start_falling = 0 };

class confetti_piece final : public GameObject {
  WT_KIND(confetti_piece)
 public:
  explicit confetti_piece(int kind = 0) : look(kind) {}
  int look = 0;  // 0..7
  double turn = 1;
  double fall_speed = 8;
  bool falling = false;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;
};

// 33 sparkles thrown from a point the frame after it is created; it removes itself once every
// one of them has faded.
class sparkle_burst final : public GameObject {
  WT_KIND(sparkle_burst)
 public:
  Effects fx;
  bool thrown = false;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

inline constexpr int balloon_looks = 5, confetti_looks = 8;
inline constexpr double balloon_scale = 2;
inline constexpr int sparkle_count = 33;

sparkle_burst& create_sparkle_burst(Game& game, double x, double y);

}  // namespace wt
