#pragma once
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

// "Del" of the solve mode: takes the last typed letter back.
class delete_button final : public GameObject {
  WT_KIND(delete_button)
 public:
  idle_pulse pulse{0.85, 0.001};
  // Set by the vowel keyboard that brings it: it rides below the keyboard, this far off its middle.
  bool below_keyboard = false;
  double keyboard_dx = 0;
  press_look look;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override { look.release(*this); }
  void on_draw(Canvas& c) override;
};

}  // namespace wt
