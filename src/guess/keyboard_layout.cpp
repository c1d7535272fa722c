#include "guess/keyboard_layout.h"

namespace wt {

consonant_key_place consonant_key_offset(int index, bool four_by_three) {
  const int row = index / 7, column = index % 7;
  static constexpr double rows[3] = {167, -45, -255};
  static constexpr double rows_4_3[3] = {150, -40.5, -230};
  const double dx = four_by_three ? -460 + 153.0 * column : -512 + 170.0 * column;
  return {dx, four_by_three ? rows_4_3[row] : rows[row]};
}

double consonant_key_drop(bool four_by_three) { return four_by_three ? 81 : 90; }
double consonant_key_scale(bool four_by_three) { return four_by_three ? 0.9 : 1; }

double vowel_key_offset(int index, int vowel_count, bool four_by_three) {
  const double centring = vowel_count == 5 ? (four_by_three ? 202.5 : 225) : 0;
  return (four_by_three ? -472.5 + 135.0 * index : -525 + 150.0 * index) + centring;
}

double vowel_keyboard_scale(bool four_by_three) { return four_by_three ? 0.9 : 1; }

}  // namespace wt
