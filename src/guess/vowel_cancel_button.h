#pragma once
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

inline constexpr std::string_view cancel_button_sprite = "cancel_button";

// Cancels a vowel purchase (on the release after a press on it), and completes a purchase one
// frame after a vowel was bought. For the wheel's free vowel it sits behind the keyboard and
// cannot be reached. Follows the vowel keyboard's top right corner.
enum class vowel_cancel_button_timer { complete = 0 };

class vowel_cancel_button final : public GameObject {
  WT_KIND(vowel_cancel_button)
 public:
  bool pressed = false;
  bool behind_keyboard = false;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override;
  void on_release() override;
  void on_draw(Canvas& c) override;

  void complete_next_frame() { timer(vowel_cancel_button_timer::complete) = 1; }

 private:
  void cancel();
};

}  // namespace wt
