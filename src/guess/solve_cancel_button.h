#pragma once
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

// The solve mode's cancel button, only when the solve was opened with moves left: on the
// release after a press it closes the solve and the round is back where it was before it.
class solve_cancel_button final : public GameObject {
  WT_KIND(solve_cancel_button)
 public:
  bool pressed = false;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
