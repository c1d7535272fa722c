#pragma once
#include "engine/canvas.h"

// The game's named colours. menu_*: buttons, panels and dialogs; the others: the wheel screen.
namespace wt::palette {

inline constexpr Color menu_purple{121, 24, 95};  // main text of buttons, panels, dialogs
inline constexpr Color menu_pink{195, 39, 89};    // secondary panel texts
inline constexpr Color menu_orange{255, 120, 0};  // money figures in the footer and keyboards
inline constexpr Color menu_red{152, 0, 0};       // result panel
inline constexpr Color hud_orange{255, 120, 0};   // moves and money of the wheel screen's display
inline constexpr Color category_green{215, 255, 164};
inline constexpr Color subcategory_red{182, 0, 0};
inline constexpr Color solve_vowel_purple{98, 16, 75};  // letters of the solving vowel keyboard
// Wheel segment labels, one per segment kind.
inline constexpr Color segment_extra_moves{119, 0, 154};
inline constexpr Color segment_50{152, 0, 87};
inline constexpr Color segment_vowel{220, 83, 0};
inline constexpr Color segment_10_label{255, 156, 0};
inline constexpr Color segment_1500{115, 196, 0};
inline constexpr Color segment_300{76, 152, 1};
inline constexpr Color segment_20{23, 150, 0};
inline constexpr Color segment_1000{0, 145, 64};
inline constexpr Color segment_150{0, 148, 132};
inline constexpr Color segment_spin_again{0, 105, 171};
inline constexpr Color segment_10{38, 38, 188};
inline constexpr Color segment_250{64, 0, 159};

}  // namespace wt::palette
