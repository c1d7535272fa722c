/*
 * Turns the display size into a room of fixed logical width and proportional height, then scales
 * the wheel background to the room's height and centres it on narrow rooms.
 */
#include "shell/layout.h"

#include <algorithm>

#include "platform/game.h"

namespace wt {

DisplaySize usable_display(OsType os, int display_width, int display_height) {
  // A display that reports nothing usable still gets a portrait phone layout.
  if (display_width <= 0 || display_height <= 0) {
    display_width = 1080;
    display_height = 1920;
  }
  if (os == OsType::desktop) return {std::min(display_width, 600), std::min(display_height, 800)};
  return {display_width, display_height};
}

double logical_height(int display_width, int display_height) {
  if (display_width <= 0 || display_height <= 0) return logical_width * 1920.0 / 1080.0;
  return static_cast<double>(display_height) * logical_width / static_cast<double>(display_width);
}

void compute_layout(GameState& gs, double room_w, double room_h, double bg_w, double bg_h) {
  // The negated tests also catch NaN; a missing wheel_bg sprite arrives here as 0 by 0.
  if (!(bg_w > 0) || !(bg_h > 0)) {
    bg_w = fallback_wheel_bg_width;
    bg_h = fallback_wheel_bg_height;
  }
  // A 600 by 800 display gives 1.33 and sets 1; 1080 by 1920 gives 1.78 and sets 0.
  gs.ratio_43 = room_h / room_w < 1.6 ? 1 : 0;
  gs.BgScaledWidth = bg_w * room_h / bg_h;
  // Negative when the background is wider than the room, so both sides overhang equally.
  gs.BgXoffset = gs.ratio_43 == 1 ? 0 : (room_w - gs.BgScaledWidth) / 2;
  gs.BgYoffset = 0;
}

void compute_layout(Game& game) {
  double w = 0, h = 0;
  if (const SpriteInfo* bg = game.sprites.find("wheel_bg")) {
    w = bg->width;
    h = bg->height;
  }
  compute_layout(game.gs, game.room_width, game.room_height, w, h);
}

}  // namespace wt
