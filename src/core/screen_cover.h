#pragma once
// What every full-screen blocker shares: a tap area over the whole screen around its centre,
// and a dimming layer over it.
#include "core/game.h"
#include "core/game_object.h"

namespace wt {

inline void cover_screen(GameObject& self) {
  const double w = self.game().room_width, h = self.game().room_height;
  self.box = Rect{-w / 2, -h / 2, w / 2, h / 2};
}

inline void draw_dimming(const GameObject& self, Canvas& c, double alpha) {
  const double w = self.game().room_width, h = self.game().room_height;
  c.rect(self.x - w / 2, self.y - h / 2, self.x + w / 2, self.y + h / 2, black, alpha);
}

}  // namespace wt
