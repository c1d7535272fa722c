#pragma once
#include "core/game_object.h"

namespace wt {

// Announces the amount of a stop: the wheel's rays and amount grow in over the board's lower
// edge, the rays shrink away again while the amount stays until the keyboard takes it over.
// It drives the wheel's banner fields; the wheel draws them.
enum class amount_banner_timer { start_run = 0 };

class amount_banner final : public GameObject {
  WT_KIND(amount_banner)
 public:
  double progress = 0;

  // Starts on the next frame.
  void start() { timer(amount_banner_timer::start_run) = 1; }
  bool running() const { return phase_ != phase::idle; }

  void on_alarm(int k) override;
  void on_step() override;
  void on_draw(Canvas&) override {}

 private:
  enum class phase { idle, growing, holding, shrinking };
  phase phase_ = phase::idle;
  int hold_frames_ = 0;
};

}  // namespace wt
