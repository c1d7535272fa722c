#pragma once
#include <string>

#include "core/game_object.h"

namespace wt {

// A guessed letter that is not on the board: it tips over and falls off the screen.
enum class dropping_letter_timer {
  start_turning = 0,  // and free the wheel or open the last-chance solve
  start_falling = 1,
};

class dropping_letter final : public GameObject {
  WT_KIND(dropping_letter)
 public:
  std::string letter;
  bool turning = false, falling = false;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
