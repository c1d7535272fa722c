#pragma once
#include <string>
#include <vector>

#include "core/game_object.h"
#include "engine/effects.h"

namespace wt {

// A copy of a guessed letter flying from the middle of the screen to one tile. One exists per
// tile still to reveal: each hands the remaining tiles to the next when it arrives, so the
// flights of one guess follow each other.
enum class flying_letter_timer {
  take_off = 0,
  vanish = 1,       // hand over and vanish
  check_guess = 2,  // the check after the guess
  free_wheel = 3,   // a second after that check
};

class flying_letter final : public GameObject {
  WT_KIND(flying_letter)
 public:
  std::string letter;
  std::vector<InstanceId> remaining;  // tiles still to visit; the last is visited first
  InstanceId target = no_instance;
  bool flying = false;
  Trail trail{14};

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;

 private:
  void arrive();
};

inline constexpr double letter_flight_speed = 30;
// The flying letter's look: orange with a yellow corner, a white trail.
inline constexpr Color flight_orange{255, 128, 0};
inline constexpr double flight_letter_scale = 1.4;
inline constexpr Color flight_yellow{255, 230, 40};

// Draws a flying letter's text in its colours.
void draw_flight_text(Canvas& c, std::string_view text, double x, double y, double scale, double angle);

}  // namespace wt
