/*
 * Turns touches into input events scheduled on the device, counted from the next frame that input
 * can still reach. Each gesture returns the frame of its last event, so a caller can tell when it
 * has been carried out.
 */
#include "app/bots/finger.h"

namespace wt {

std::uint64_t Finger::press(double x, double y) {
  const std::uint64_t at = next_frame();
  device_->press(at, x, y);
  return at;
}

std::uint64_t Finger::release(double x, double y) {
  const std::uint64_t at = next_frame();
  device_->release(at, x, y);
  return at;
}

std::uint64_t Finger::hold(double x, double y) {
  const std::uint64_t at = next_frame();
  InputEvent e;
  e.type = InputEvent::Type::hold;
  e.x = x;
  e.y = y;
  device_->schedule(at, e);
  return at;
}

std::uint64_t Finger::tap(double x, double y) {
  const std::uint64_t at = next_frame();
  device_->tap(at, x, y);
  return at + 1;
}

std::uint64_t Finger::swipe(double x0, double y0, double x1, double y1, int steps) {
  const std::uint64_t at = next_frame();
  device_->press(at, x0, y0);
  // Four steps from x 0 to 100 hold at 25, 50, 75 and 100 on the four frames after the press; the
  // release follows one frame later.
  for (int i = 1; i <= steps; ++i) {
    InputEvent e;
    e.type = InputEvent::Type::hold;
    e.x = x0 + (x1 - x0) * i / steps;
    e.y = y0 + (y1 - y0) * i / steps;
    device_->schedule(at + static_cast<std::uint64_t>(i), e);
  }
  const std::uint64_t end = at + static_cast<std::uint64_t>(steps) + 1;
  device_->release(end, x1, y1);
  return end;
}

}  // namespace wt
