#pragma once
// A button's answer to a tap it cannot act on: a short sideways shake that dies away and the
// "wrong" sound (when effects are on). The button adds offset() to its x while drawing.
#include "core/game_object.h"

namespace wt {

class refusal_shake {
 public:
  static constexpr int frames = 24;        // 0.4 s
  static constexpr double amplitude = 18;  // units at the start

  void start(GameObject& button);
  void step();
  double offset() const;
  bool active() const { return frame_ >= 0; }

 private:
  int frame_ = -1;
};

// Texts and symbols on a button that cannot act; the button itself has a grey frame.
inline constexpr Color disabled_text{125, 110, 122};
inline constexpr double disabled_symbol_alpha = 0.55;

}  // namespace wt
