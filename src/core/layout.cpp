/*
 * Turns a display's pixel size into the logical units the game is laid out in. The room height
 * scales the left edge and the covered edges; the usable lines then read those from the state, so
 * screen_left and safe_area must be set before they are asked. compute_layout separately chooses
 * the tablet or phone layout and places the wheel background.
 */
#include "core/layout.h"

#include <algorithm>

#include "core/game.h"
#include "platform/platform.h"

namespace wt {

DisplaySize usable_display(OsType os, int display_width, int display_height) {
  // A display that reports nothing usable still gets a portrait phone layout.
  if (display_width <= 0 || display_height <= 0) {
    display_width = 1080;
    display_height = 1920;
  }
  if (os == OsType::desktop) {
    const auto [w, h] = desktop_window_size(display_width, display_height);
    return {w, h};
  }
  return {display_width, display_height};
}

// A 1080 x 2400 display gives 3200; a 1600 x 2000 one gives 1800, raised to 1920.
double logical_height(int display_width, int display_height) {
  if (display_width <= 0 || display_height <= 0) return logical_width * 1920.0 / 1080.0;
  return std::max(least_logical_height,
                  static_cast<double>(display_height) * logical_width / static_cast<double>(display_width));
}

// A 1600 x 2000 display at height 1920 is 1536 units across, so its left edge lies at -48.
double logical_left(int display_width, int display_height, double room_height) {
  if (display_width <= 0 || display_height <= 0) return 0;
  const double across = room_height * display_width / display_height;
  return std::min(0.0, (logical_width - across) / 2);
}

GameState::SafeArea logical_safe_area(const Insets& px, int display_height, double room_height) {
  if (display_height <= 0) return {};
  const double k = room_height / display_height;
  return {px.top * k, px.bottom * k, px.left * k, px.right * k};
}

ScreenSpan screen_span(const Game& game) { return {game.state.screen_left, game.room_width - game.state.screen_left}; }

double usable_top(const Game& game) { return game.state.safe_area.top; }
double usable_bottom(const Game& game) { return game.room_height - game.state.safe_area.bottom; }
// With screen_left -48 and a 30-unit inset the sum is -18, so the line stays at 0: the inset
// covers only the side margin.
double usable_left(const Game& game) { return std::max(0.0, game.state.screen_left + game.state.safe_area.left); }
double usable_right(const Game& game) {
  return std::min(game.room_width, screen_span(game).right - game.state.safe_area.right);
}

void compute_layout(GameState& state, double room_w, double room_h, double bg_w, double bg_h) {
  // Written as negated tests so that NaN also takes the fallback size.
  if (!(bg_w > 0) || !(bg_h > 0)) {
    bg_w = fallback_wheel_bg_width;
    bg_h = fallback_wheel_bg_height;
  }
  state.four_by_three = room_h / room_w < tablet_layout_below;
  // Fills the height and keeps the aspect: 1440 x 2560 art in a 1440 x 3200 room becomes 1800 wide
  // at x = -180.
  state.background_width = bg_w * room_h / bg_h;
  state.background_x = state.four_by_three ? 0 : (room_w - state.background_width) / 2;
  state.background_y = 0;
}

void compute_layout(Game& game) {
  double w = 0, h = 0;
  if (const SpriteInfo* bg = game.sprites.find("wheel_bg")) {
    w = bg->width;
    h = bg->height;
  }
  // Without the sprite both sizes are still 0, which selects the fallback size.
  compute_layout(game.state, game.room_width, game.room_height, w, h);
}

}  // namespace wt
