#pragma once

namespace wt {

class Game;
struct GameState;
enum class OsType;

struct DisplaySize {
  int width = 0, height = 0;
};

// The display the game lays itself out on: on the desktop the window, the largest 3:4 upright
// rectangle of at most 600 x 800 that fits the screen; phones and tablets use the whole display.
DisplaySize usable_display(OsType os, int display_width, int display_height);

inline constexpr double logical_width = 1440;
// Logical height for a display: as tall as its aspect gives at 1440 across (not rounded).
double logical_height(int display_width, int display_height);

// The wheel screen's background size when no art entry says otherwise (portrait phone art).
inline constexpr double fallback_wheel_bg_width = 1440;
inline constexpr double fallback_wheel_bg_height = 2560;

// Sets four_by_three, background_width, background_x and background_y for a logical screen and the size of
// the wheel screen's background image.
void compute_layout(GameState& state, double room_w, double room_h, double bg_w, double bg_h);
// The same for the running game, with the background size from the art manifest ("wheel_bg").
void compute_layout(Game& game);

}  // namespace wt
