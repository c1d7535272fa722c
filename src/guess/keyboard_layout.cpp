/*
 * Computes key offsets, drops and scales from an index and the screen shape, and draws or measures
 * panels through the names of their slices. It keeps no state, so the same arguments give the same
 * place.
 */
#include "guess/keyboard_layout.h"

#include "core/game.h"

namespace wt {

// The index must be 0 to 20, as a fourth row would read past the tables. Index 16 is row 2, column
// 2: on a wide screen dx is -512 + 340 = -172 and dy is -255.
consonant_key_place consonant_key_offset(int index, bool four_by_three) {
  const int row = index / 7, column = index % 7;
  static constexpr double rows[3] = {167, -45, -255};
  static constexpr double rows_4_3[3] = {150, -40.5, -230};
  const double dx = four_by_three ? -460 + 153.0 * column : -512 + 170.0 * column;
  return {dx, four_by_three ? rows_4_3[row] : rows[row]};
}

double consonant_key_drop(bool four_by_three) { return four_by_three ? 81 : 90; }
double consonant_key_scale(bool four_by_three) { return four_by_three ? 0.9 : 1; }

// Eight wide-screen keys span -525 to 525; five are shifted by 225 and span -300 to 300, so both
// rows centre on 0.
double vowel_key_offset(int index, int vowel_count, bool four_by_three) {
  const double centring = vowel_count == 5 ? (four_by_three ? 202.5 : 225) : 0;
  return (four_by_three ? -472.5 + 135.0 * index : -525 + 150.0 * index) + centring;
}

namespace {
std::string slice(std::string_view base, const char* part) {
  std::string name(base);
  name += part;
  return name;
}
}  // namespace

void draw_panel(Canvas& c, std::string_view base, double x, double y, double scale) {
  // The opaque middle first; the caps overlap it a little, so no seam shows between them.
  for (const char* part : {"_middle", "_left", "_right"}) c.sprite(slice(base, part), 0, x, y, scale, scale);
}

panel_extent panel_size(const Game& game, std::string_view base) {
  const SpriteInfo* left = game.sprites.find(slice(base, "_left"));
  const SpriteInfo* right = game.sprites.find(slice(base, "_right"));
  if (!left || !right) return {600, 600, 100};
  return {left->origin_x, right->width - right->origin_x, left->origin_y};
}

double vowel_keyboard_scale(bool four_by_three) { return four_by_three ? 0.9 : 1; }

}  // namespace wt
