#include "city/refusal_shake.h"

#include <cmath>
#include <numbers>

#include "core/music.h"

namespace wt {

void refusal_shake::start(GameObject& button) {
  // A tap during a shake restarts it but the sound plays once per tap all the same.
  frame_ = 0;
  play_effect(button.game(), SoundId::wrong);
}

void refusal_shake::step() {
  if (frame_ < 0) return;
  if (++frame_ >= frames) frame_ = -1;
}

double refusal_shake::offset() const {
  if (frame_ < 0) return 0;
  const double t = static_cast<double>(frame_) / frames;
  // Three and a half swings, fading out linearly.
  return amplitude * (1 - t) * std::sin(t * 7 * std::numbers::pi);
}

}  // namespace wt
