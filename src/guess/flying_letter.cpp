/*
 * Flies a guessed letter to its tiles one after another, uncovering each on arrival. The take_off
 * alarm picks a target, on_step moves towards it, and arrive() uncovers the tile and hands the
 * rest to a new flying letter. The last one lives on unseen to check the guess and, if that check
 * returns true, frees the wheel a second later.
 */
#include "guess/flying_letter.h"

#include "core/screen_cover.h"
#include "core/depths.h"

#include <cmath>

#include "board/letter_tile.h"
#include "guess/letter_flight.h"
#include "guess/shared.h"
#include "guess/turn.h"
#include "engine/portable_geometry.h"
#include "round/round_end.h"

namespace wt {

void flying_letter::on_create() {
  depth = wheel_screen_depth::letter_flight;
  ++state().turn.letters_in_flight;
  timer(flying_letter_timer::take_off) = 5;
}

void flying_letter::on_destroy() { --state().turn.letters_in_flight; }

void flying_letter::on_alarm(int k) {
  if (alarm_held_by_round_clock(*this, k)) return;
  switch (static_cast<flying_letter_timer>(k)) {
    case flying_letter_timer::take_off:
      if (remaining.empty()) {
        destroy();
        return;
      }
      // Taken from the back: tiles 3, 7, 9 are visited as 9, 7, 3.
      target = remaining.back();
      remaining.pop_back();
      flying = true;
      break;
    case flying_letter_timer::vanish: destroy(); break;
    case flying_letter_timer::check_guess:
      if (check_after_guess(game())) timer(flying_letter_timer::free_wheel) = game().frame_rate();
      else destroy();
      break;
    case flying_letter_timer::free_wheel:
      free_wheel_unless_solving(game());
      destroy();
      break;
    default: break;
  }
}

void flying_letter::on_step() {
  if (hold_for_round_clock(*this) || !flying) return;
  letter_tile* tile = room().get<letter_tile>(target);
  if (!tile) {
    // The tile went away under the flight (the round ended): nothing to reveal.
    flying = false;
    visible = false;
    timer(flying_letter_timer::vanish) = 1;
    return;
  }
  const double dx = tile->x - x, dy = tile->y - y;
  const double d = portable_hypot(dx, dy);
  // A step covers 30 along the line to the tile: from dx 60, dy -80 the distance is 100 and the
  // step is 18, -24. Within 30 it snaps to the tile, which avoids overshooting and a division by
  // zero.
  if (d > letter_flight_speed) {
    x += dx / d * letter_flight_speed;
    y += dy / d * letter_flight_speed;
  } else {
    x = tile->x;
    y = tile->y;
  }
  trail.add(x, y);
  // Height alone decides arrival, which relies on the tile lying above the starting point: y then
  // stays greater than the tile's until the snap.
  if (y <= tile->y) arrive();
}

void flying_letter::arrive() {
  letter_tile* tile = room().get<letter_tile>(target);
  TurnState& turn = state().turn;
  play_effect(game(), SoundId::coin_flip);
  if (turn.result > 0) bump_round_money_display(game());
  tile->uncover(letter);
  flying = false;
  visible = false;
  if (!remaining.empty()) {
    // The next letter is created before this one vanishes, so letters_in_flight does not drop to
    // zero between two tiles. Its take_off comes 5 frames later, by which time remaining has been
    // filled.
    flying_letter& next = room().create<flying_letter>(game().room_width / 2, game().room_height / 2);
    next.letter = letter;
    next.remaining = std::move(remaining);
    timer(flying_letter_timer::vanish) = 1;
  } else {
    timer(flying_letter_timer::check_guess) = 1;
  }
}

void draw_flight_text(Canvas& c, std::string_view text, double x, double y, double scale, double angle) {
  TextStyle st;
  st.font = Font::letter;
  st.scale = scale;
  st.angle = angle;
  st.color = flight_yellow;
  // The yellow copy peeks out at the upper left: the letter's lit corner.
  c.text(text, x - 4 * scale, y - 4 * scale, st);
  st.color = flight_orange;
  st.effect = TextEffect::outline;
  st.effect_color = Color{120, 40, 0};
  st.effect_size = 3;
  c.text(text, x, y, st);
}

void flying_letter::on_draw(Canvas& c) {
  if (!visible) return;
  trail.draw(c, white, 40, 0.8);
  draw_flight_text(c, letter, x, y, flight_letter_scale, 0);
}

}  // namespace wt
