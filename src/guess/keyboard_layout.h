#pragma once
// Where the keyboards, their keys and the solve mode's buttons stand, and their art.
#include <string>
#include <string_view>

#include "engine/canvas.h"

namespace wt {

class Game;

inline constexpr std::string_view consonant_panel_sprite = "keyboard_consonants";
// OK, "Del" and Buy of the solve mode.
inline constexpr std::string_view small_button_sprite = "small_button";
inline constexpr std::string_view vowel_panel_sprite = "keyboard_vowels";              // eight keys
inline constexpr std::string_view short_vowel_panel_sprite = "keyboard_vowels_short";  // five

// The consonants, list index 0 = B to 20 = Z.
inline constexpr std::string_view consonant_set = "B,C,D,F,G,H,J,K,L,M,N,P,Q,R,S,T,V,W,X,Y,Z";
inline constexpr std::string_view vowel_set_german = "A,\xC3\x84,E,I,O,\xC3\x96,U,\xC3\x9C";
inline constexpr std::string_view vowel_set = "A,E,I,O,U";

// Consonant keys: created in rows of seven below the keyboard; the row of list indices 14-20
// is created highest and so comes to rest lowest (keys rest at the mirror of their offset).
struct consonant_key_place {
  double dx, dy;
};
consonant_key_place consonant_key_offset(int index, bool four_by_three);
// How far below its mirrored offset a consonant key rests.
double consonant_key_drop(bool four_by_three);
double consonant_key_scale(bool four_by_three);

// A keyboard panel: its three slices "<base>_left", "_middle" and "_right" drawn at the
// keyboard's origin, and its size and top edge at scale 1.
void draw_panel(Canvas& c, std::string_view base, double x, double y, double scale);
struct panel_extent {
  double left = 0, right = 0, top = 0;  // from the origin, at scale 1
};
panel_extent panel_size(const Game& game, std::string_view base);

// Vowel keys: one row, centred for both sets.
double vowel_key_offset(int index, int vowel_count, bool four_by_three);
double vowel_keyboard_scale(bool four_by_three);

}  // namespace wt
