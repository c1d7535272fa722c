/*
 * Animates and pays one cell of the letter board. Timer 0 starts the appearance, whose end arms
 * the first breath, and each finished breath arms another after a random wait. Separately, uncover
 * marks the tile as turned and arms the sparkles and the flip; when the flip timer fires, the
 * wheel's amount is added to money_buildings_tmp before the box begins to open. The lettes_handler
 * in the room carries the growing wait from one uncovered tile to the next.
 */
#include "board/lettes.h"

#include <algorithm>
#include <cmath>

#include "board/lettes_handler.h"
#include "platform/easing.h"
#include "platform/effects.h"
#include "platform/game.h"

namespace wt {

namespace {
constexpr double appear_step = 0.0045;
constexpr double breath_step = 0.0025;
// The breath turns round when easing falls below this; the drawn width is the sine curve's value
// at that point, not 0.85 itself.
constexpr double breath_low = 0.85;
constexpr int sparkle_frames = 30;
constexpr double sparkle_reach = 64;
constexpr int show_position_period = 31;
constexpr Color spark_yellow{255, 255, 0};
constexpr Color typed_letter_outline{62, 14, 70};
}  // namespace

void lettes::on_create() { depth = lettes_depth; }

void lettes::make_blank() {
  letter.clear();
  no_letter = 1;
  turn_around = 1;
}

bool lettes::uncover(const std::string& guessed) {
  // Blank cells have turn_around set as well, so either test keeps them from being flipped or
  // paid.
  if (no_letter == 1 || turn_around == 1) return false;
  alarm[2] = 1;
  lettes_handler* handler = room().find<lettes_handler>();
  const double delay = handler ? handler->alarm_count : 1;
  // Rounded to whole frames and kept at 1 or more, also when the room has no handler. A wait of 16
  // makes the payout and first flip step come 16 frames from now.
  alarm[4] = std::max(1, static_cast<int>(std::lround(delay)));
  turn_around = 1;
  letter_for_raten = guessed;
  if (handler) {
    // Restarted by each uncovered tile, so the wait drops back to 1 only after a full quiet
    // period.
    handler->alarm[0] = lettes_handler_quiet_frames;
    handler->alarm_count += lettes_handler_spacing;
  }
  return true;
}

void lettes::arm_breath() {
  static constexpr int waits[3] = {60, 120, 180};
  alarm[1] = waits[game().irandom(2)];
}

void lettes::on_alarm(int k) {
  if (no_letter == 1) return;
  switch (k) {
    case 0: appearing_ = true; break;
    case 1: breath_ = Breath::shrink; break;
    case 2: count = 1; break;
    case 3: flip_step(); break;
    case 4:
      // The payout sits in timer 4 and not in flip_step, which timer 3 runs again for the other
      // nineteen steps.
      payout();
      flip_step();
      break;
    default: break;
  }
}

void lettes::flip_step() {
  flipping_ = true;
  sprite_turn = lettes_open_sprite;
  flip_scale += rot;
  // Twenty steps of 0.1 do not add up to exactly 1 in binary; snap so the flip ends on time
  // and the letter shows from the step that reaches 0.
  if (std::abs(flip_scale) < 1e-9) flip_scale = 0;
  if (flip_scale >= 1 - 1e-9) {
    flip_scale = 1;
    flipping_ = false;
    return;
  }
  // Timer 3 has already counted down in this frame's timer pass, so 2 means two frames.
  alarm[3] = 2;
}

// Without a handler or a wheel_result the amount stays 0 and nothing is added. no_payout skips one
// payment and clears itself.
void lettes::payout() {
  if (no_payout == 0) {
    double amount = 0;
    if (lettes_handler* h = room().find<lettes_handler>(); h && h->wheel_result) amount = h->wheel_result(game());
    // The wheel's markers for "no amount" are negative; they must never take money away.
    if (amount > 0) gs().money_buildings_tmp += amount;
  } else {
    no_payout = 0;
  }
}

void lettes::step_show_position() {
  if (show_position == 1) {
    // switched remembers that the open face was put on for the marker, so it is set once and can
    // be taken back when show_position ends.
    if (switched == 0) {
      sprite_turn = lettes_open_sprite;
      colour = white;
      switched = 1;
    }
    if (show_position_cnt == 0) effects(game()).ring(x, y, white);
    show_position_cnt = (show_position_cnt + 1) % show_position_period;
  } else if (switched == 1) {
    // A tile that has begun to flip keeps its open face.
    if (flip_scale <= -1) sprite_turn = lettes_covered_sprite;
    switched = 0;
    show_position_cnt = 0;
  }
}

void lettes::on_step() {
  if (no_letter == 1) return;

  if (appearing_) {
    easing += appear_step;
    if (easing > 1) {
      im_xscale = im_yscale = 1;
      appearing_ = false;
      arm_breath();
    } else {
      im_xscale = im_yscale = ease(ease_elastic_out, easing);
    }
  } else if (breath_ == Breath::shrink) {
    easing -= breath_step;
    if (easing < breath_low) {
      easing = breath_low;
      breath_ = Breath::grow;
    }
    // Only the width breathes; the height keeps the 1 it got at the end of the appearance.
    im_xscale = ease(ease_sine_inout, easing);
  } else if (breath_ == Breath::grow) {
    easing += breath_step;
    if (easing > 1) {
      im_xscale = 1;
      breath_ = Breath::none;
      arm_breath();
    } else {
      im_xscale = ease(ease_sine_inout, easing);
    }
  }

  if (count > 0) {
    Effects& fx = effects(game());
    const double sx = x + fx.random_range(-sparkle_reach, sparkle_reach);
    const double sy = y + fx.random_range(-sparkle_reach, sparkle_reach);
    const SparkSize size = fx.random(1) < 0.5 ? SparkSize::medium : SparkSize::large;
    fx.spark(sx, sy, size, mix_color(white, spark_yellow, fx.random(1)));
    // Timer 2 sets count to 1, which gives 30 sparks, one per step, before it returns to 0.
    if (++count > sparkle_frames) count = 0;
  }

  step_show_position();
}

void lettes::on_draw(Canvas& c) {
  if (no_letter == 1) return;
  c.sprite(sprite_turn, 0, x, y, im_xscale, im_yscale, 0, alpha, colour);
  // flip_scale doubles as the letter's width, so the letter is left out during the negative first
  // half of the flip.
  if (flip_scale >= 0 && !letter.empty()) {
    TextStyle st;
    st.font = Font::letter;
    st.color = lettes_letter_colour;
    st.scale = lettes_letter_scale;
    st.xscale = flip_scale;
    st.angle = 1;
    c.text(letter, x, y, st);
  }
  if (set_for_raten == 1 && !letter_for_raten.empty()) {
    // Typed on covered and open boxes alike, so it carries its own outline.
    TextStyle st;
    st.font = Font::letter;
    st.color = white;
    st.scale = lettes_letter_scale;
    st.effect = TextEffect::outline;
    st.effect_color = typed_letter_outline;
    st.effect_size = 5;
    c.text(letter_for_raten, x, y, st);
  }
}

}  // namespace wt
