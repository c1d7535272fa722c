/*
 * Shows a guessed letter tipping over and falling away, and moves the turn on meanwhile. After 15
 * frames an alarm starts the turning and either opens the last solve or frees the wheel; 5 frames
 * later a second one starts the fall. The round clock can hold back both alarms and motion.
 */
#include "guess/dropping_letter.h"

#include "core/screen_cover.h"
#include "core/depths.h"

#include "guess/flying_letter.h"
#include "guess/turn.h"

namespace wt {

namespace {
constexpr double turn_step = 1.4;
constexpr double fall_speed = 30;
}  // namespace

void dropping_letter::on_create() {
  depth = wheel_screen_depth::letter_flight;
  ++state().turn.letters_in_flight;
  timer(dropping_letter_timer::start_turning) = 15;
}

// Balances the increment in on_create, so the count is right however the letter comes to be
// destroyed.
void dropping_letter::on_destroy() { --state().turn.letters_in_flight; }

void dropping_letter::on_alarm(int k) {
  if (alarm_held_by_round_clock(*this, k)) return;
  if (static_cast<dropping_letter_timer>(k) == dropping_letter_timer::start_turning) {
    turning = true;
    TurnState& turn = state().turn;
    if (state().moves_left <= 0) {
      turn.lock_wheel = true;
      turn.score_result = true;
      tap_solve_button(game());
    } else {
      free_wheel_unless_solving(game());
    }
    timer(dropping_letter_timer::start_falling) = 5;
  } else if (static_cast<dropping_letter_timer>(k) == dropping_letter_timer::start_falling) {
    falling = true;
  }
}

void dropping_letter::on_step() {
  if (hold_for_round_clock(*this)) return;
  // Clockwise, as it tips over.
  if (turning) angle -= turn_step;
  if (falling) {
    y += fall_speed;
    if (y > game().room_height + 200) destroy();
  }
}

// Half as big again as a flying letter.
void dropping_letter::on_draw(Canvas& c) { draw_flight_text(c, letter, x, y, 1.5 * flight_letter_scale, angle); }

}  // namespace wt
