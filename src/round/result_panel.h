#pragma once
// The result of a round over the darkened wheel screen.
#include <string>

#include "core/game_object.h"

namespace wt {

// Covers the whole screen for tap dispatch while the result is shown.
class result_blocker final : public GameObject {
  WT_KIND(result_blocker)
 public:
  void on_draw(Canvas&) override {}
};

// Won: the round money, the bonus line when moves were left, the turning shine and the x1.5
// banner; its collect button shows the total. Lost: the word and 0; collecting tips the panel
// over and drops it off the screen. It grows in with a bounce; once no balloon is left a win
// throws a sparkle burst every 5 frames.
class result_panel final : public GameObject {
  WT_KIND(result_panel)
 public:
  std::string text_key;  // the heading's text key
  bool win = false;
  // Lost because the countdown ran out (rather than by a wrong answer): said so on the panel.
  bool time_ran_out = false;
  double shine_angle = 0;
  double shine_alpha = 0;
  double easing = 0;
  double finish_y = 0;  // its resting height
  InstanceId button = no_instance;
  // The round as it was judged, and what its settlement credited: the panel, its collect
  // button and the count-up show these, never the live state (the pay is in already).
  double round_money = 0, moves_left = 0, wheel_level = 1;
  double paid = 0, money_before = 0;

  enum class Phase { created, growing, resting, tilting, dropping, done } phase = Phase::created;
  // The lost round's button was released: tilt, then drop, then end the round.
  void start_leaving();

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;

 private:
  int sparkle_wait_ = 0;
};

inline constexpr double collect_button_dy = 230;  // below the panel's middle, at full size
inline constexpr Color result_red{210, 20, 30};
inline constexpr int shine_rays = 16;
inline constexpr double shine_inner = 420;  // where the rays begin, from the middle, full size

}  // namespace wt
