#pragma once
// Where the parts of both video popups sit, in the popup picture's units at scale 1 (the
// popups are drawn at scale 2 once grown).
#include <string_view>

#include "core/game_object.h"

namespace wt {

namespace video_popup_layout {
inline constexpr double half_width = 260, half_height = 210;
inline constexpr double heading = -122;
inline constexpr double charges_line1 = -70, charges_line2 = -28;
inline constexpr double line1 = -120, line2 = -75, line3 = -30;
inline constexpr double button_below = 105;
}  // namespace video_popup_layout

// Puts the popup's video button `dy` below its centre and its close button on its top right
// corner, both at half the popup's scale.
void place_popup_buttons(const Instance& popup, InstanceId play_button, InstanceId close_button, double dy);
// A centred line of text followed by a small money symbol.
void draw_line_with_symbol(Canvas& c, std::string_view text, std::string_view symbol, double x, double y,
                           const TextStyle& st);

}  // namespace wt
