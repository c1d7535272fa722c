/*
 * Runs a grow, hold, shrink sequence that the start alarm sets off and each step advances, writing
 * eased scales into the room's wheel, which draws them.
 */
#include "wheel/amount_banner.h"

#include "engine/easing.h"
#include "wheel/wheel.h"

namespace wt {

namespace {
constexpr double grow_step = 0.035;
constexpr double shrink_step = 0.05;
constexpr int hold_frames = 3;
}  // namespace

void amount_banner::on_alarm(int k) {
  if (static_cast<amount_banner_timer>(k) != amount_banner_timer::start_run) return;
  phase_ = phase::growing;
  progress = 0;
}

void amount_banner::on_step() {
  wheel* w = room().find<wheel>();
  // Without a wheel the phase and progress stand still, so running() keeps its value.
  if (!w || phase_ == phase::idle) return;
  switch (phase_) {
    case phase::growing:
      progress += grow_step;
      w->banner_scale = w->amount_scale = ease(ease_sine_inout, progress);
      w->turn().banner_shown = true;
      // Steps of 0.035 pass 1 on the 29th frame (1.015).
      if (progress > 1) {
        progress = 1;
        hold_frames_ = hold_frames;
        phase_ = phase::holding;
      }
      break;
    case phase::holding:
      if (--hold_frames_ <= 0) phase_ = phase::shrinking;
      break;
    case phase::shrinking:
      // Only the rays go; the amount keeps its size until the keyboard takes it over.
      progress -= shrink_step;
      // Clamped before easing, so the last frame uses exactly 0.
      if (progress <= 0) {
        progress = 0;
        phase_ = phase::idle;
      }
      w->banner_scale = ease(ease_sine_inout, progress);
      break;
    case phase::idle: break;
  }
}

}  // namespace wt
