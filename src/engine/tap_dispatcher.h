#pragma once
#include <vector>

#include "engine/instance.h"

namespace wt {

// The tap dispatcher: a press collects one hit per registered kind; at the end of the same
// frame the hit with the strictly lowest depth (below 999999) gets on_tap. Run-long.
class tap_dispatcher final : public Instance {
  WT_KIND(tap_dispatcher)
 public:
  std::vector<KindId> registered_kinds;  // registered kinds, in registration order
  std::vector<InstanceId> hits;          // hits of the current press, in registry order

  void on_create() override;
  void on_global_press(double px, double py) override;
  void on_end_step() override;
  void on_screen_end() override;
  void on_destroy() override;
};

inline constexpr double no_tap_depth = 999999;

void create_tap_dispatcher(Engine& game);
int register_tappable(Engine& game, KindId kind);
int is_registered_tappable(const Engine& game, KindId kind);
template <class T>
int register_tappable(Engine& game) {
  return register_tappable(game, kind_of<T>());
}
template <class T>
int is_registered_tappable(const Engine& game) {
  return is_registered_tappable(game, kind_of<T>());
}

// The act-on-release button form: a tap shows the pressed image (frame 1) and arms the button;
// a release over it shows the normal image (frame 0) and reports whether it was armed.
struct release_button {
  int pressed = 0;
  void tap(Instance& self) {
    self.image_index = 1;
    pressed = 1;
  }
  bool release(Instance& self) {
    self.image_index = 0;
    if (!pressed) return false;
    pressed = 0;
    return true;
  }
};

}  // namespace wt
