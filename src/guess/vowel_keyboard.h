#pragma once
#include <string>

#include "core/game_object.h"
#include "guess/keyboard_motion.h"

namespace wt {

// The vowel keyboard: one row of vowel keys. It opens for a purchase (from the vowel button, or
// for the wheel's free vowel) and for a solve, when it also brings the solve mode's buttons.
// While a purchase is open, or while the Buy toggle is on, it shows the vowel price above it.
class vowel_keyboard final : public GameObject {
  WT_KIND(vowel_keyboard)
 public:
  bool show_for_purchase = false;  // open for a purchase; kept in the turn state for the wheel
  bool show_for_solve = false;
  bool leave_requested = false;
  bool buttons_created = false;  // the buttons of this opening exist
  bool free_vowel = false;       // the vowel being picked is the wheel's free one
  bool hide_price = false;
  bool price_for_buy_mode = false;  // the price tag shows for the Buy toggle
  double price_scale = 0, price_p = 0;
  int price_growing = 0;  // +1 growing in, -1 shrinking away, 0 still
  int vowel_count = 5;
  std::string panel;  // the panel's art, wide for eight keys or short for five
  motion_state motion;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;

  void request_purchase();
  void request_solve();
  void request_leave(bool keep_key_purchase_flags = false);
  double top_edge() const;
  double half_width() const;
  double scale() const;

 private:
  void open_purchase();
  void open_solve();
  void end_leave();
};

inline constexpr std::string_view price_tag_sprite = "price_tag";
// OK and "Del" stand this far below the vowel keys.
inline constexpr double button_row_below = 150;

// Puts a solve-mode button below the vowel keyboard, `dx` off its middle, when `follow` is set.
void follow_vowel_keyboard(Instance& button, bool follow, double dx);

}  // namespace wt
