#pragma once

#include "core/game_state.h"
#include "platform/platform.h"

namespace wt {

class Game;

struct DisplaySize {
  int width = 0, height = 0;
};

// The display the game lays itself out on: on the desktop the window, the largest 3:4 upright
// rectangle of at most 600 x 800 that fits the screen; phones and tablets use the whole display.
DisplaySize usable_display(OsType os, int display_width, int display_height);

inline constexpr double logical_width = 1440;
// The layout's least height: a 3:4 screen. A wider screen (a 4:5 tablet) gets this height and
// more than 1440 across, the layout centred in it.
inline constexpr double least_logical_height = 1920;
// Logical height for a display: as tall as its aspect gives at 1440 across (not rounded), and
// at least least_logical_height.
double logical_height(int display_width, int display_height);
// How far the screen reaches left of the layout's x = 0 (0 or less) for that height.
double logical_left(int display_width, int display_height, double room_height);

// The screen's left and right edges in logical units; the layout is centred between them.
struct ScreenSpan {
  double left = 0, right = 0;
  double width() const { return right - left; }
};
ScreenSpan screen_span(const Game& game);

// The covered edges of a display in logical units, for a display `display_height` pixels tall
// shown `room_height` units tall.
GameState::SafeArea logical_safe_area(const Insets& px, int display_height, double room_height);
// The lines buttons and texts anchored to an edge keep to: inside the covered edges.
double usable_top(const Game& game);
double usable_bottom(const Game& game);
double usable_left(const Game& game);
double usable_right(const Game& game);

// The wheel screen's background size when no art entry says otherwise (portrait phone art).
inline constexpr double fallback_wheel_bg_width = 1440;
inline constexpr double fallback_wheel_bg_height = 2560;

// Screens less tall than this many widths get the tablet layout (four_by_three): the phone
// layout's keyboard reaches the leave and vowel buttons below 9:16 (measured on 5:8 and 3:5
// screens), the tablet layout holds up to here.
inline constexpr double tablet_layout_below = 1.75;

// Sets four_by_three, background_width, background_x and background_y for a logical screen and the size of
// the wheel screen's background image.
void compute_layout(GameState& state, double room_w, double room_h, double bg_w, double bg_h);
// The same for the running game, with the background size from the art manifest ("wheel_bg").
void compute_layout(Game& game);

}  // namespace wt
