#pragma once
#include "city/refusal_shake.h"
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

inline constexpr std::string_view vowel_button_sprite = "vowel_button";
// Half the vowel button's height at its largest (the bounce of its growth, the idle pulse):
// what must stay clear around it.
inline constexpr double vowel_button_reach = 155;

// The height of the row of the solve and vowel buttons, below the board's wall.
double round_buttons_y(const Game& game);

// The vowel button: shown while the round money covers the vowel price; a tap opens the vowel
// keyboard for a purchase. Drawn only at its shown depth.
enum class vowel_button_timer {
  hide = 0,  // a solve has started
};

class vowel_button final : public GameObject {
  WT_KIND(vowel_button)
 public:
  bool pressed = false;  // a purchase started here is not finished; kept in the turn state
  bool active = false;
  enum class Motion { none, grow, shrink } motion = Motion::none;
  double p = 0;
  idle_pulse pulse;
  press_look look;
  refusal_shake shake;  // a tap while the last purchase is still leaving

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override;
  // The tap handler itself, as the wheel's free vowel runs it on a hidden button.
  void run_tap();
  void on_release() override { look.release(*this); }
  void on_draw(Canvas& c) override;

  void show();
  void hide();
  void hide_soon();      // a solve starts: hide two frames later, every other motion stopped
  void release_check();  // shown again if the money covers the price
  void set_pressed(bool v);
  bool money_covers_price() const;
  // The last purchase's keyboard or keys are still on their way out.
  bool vowel_keys_leaving() const;
  // Each tile's payout: hide below the price, else show.
  void after_payout();
};

}  // namespace wt
