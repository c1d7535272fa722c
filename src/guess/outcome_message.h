#pragma once
#include <string>

#include "core/game_object.h"
#include "engine/effects.h"

namespace wt {

inline constexpr std::string_view glow_dark_sprite = "message_glow_dark";
inline constexpr std::string_view glow_light_sprite = "message_glow_light";

// A message over the board after a stop: it grows in (styles 1 and 2 turning as they grow)
// and goes after 120 frames, or when a letter is guessed.
enum class outcome_message_timer { remove = 0 };

class outcome_message final : public GameObject {
  WT_KIND(outcome_message)
 public:
  std::string text;
  std::string second_line = "0";  // "0": one line
  Color colour{200, 0, 0};
  int style = 0;
  double scale = 1;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
