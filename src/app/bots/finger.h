#pragma once
// A finger on the headless device: presses, drags and releases at positions in logical units,
// fed in through the device's input path at coming frames, as a hand would touch the glass.
#include <cstdint>

#include "platform/headless/headless_platform.h"

namespace wt {

class Finger {
 public:
  explicit Finger(HeadlessPlatform& device) : device_(&device) {}
  void use(HeadlessPlatform& device) { device_ = &device; }

  // The next frame an input can still reach.
  std::uint64_t next_frame() const { return device_->polls() + 1; }
  // A press and its release on the next frame; returns the frame of the release.
  std::uint64_t tap(double x, double y);
  // A press, the finger dragged in `steps` frames to (x1, y1), the release there.
  std::uint64_t swipe(double x0, double y0, double x1, double y1, int steps);
  std::uint64_t press(double x, double y);
  std::uint64_t release(double x, double y);
  std::uint64_t hold(double x, double y);
  void back_key() { device_->back_key(next_frame()); }

 private:
  HeadlessPlatform* device_;
};

}  // namespace wt
