/*
 * Runs one board tile: its appearance, idle breathing, sparkle, flip and payment. uncover marks
 * the tile and arms timers, on_alarm turns those that run out into states, on_step advances the
 * appearance, breathing and sparkle, and on_draw shows the result. Appearance and breathing share
 * easing, so they run one after the other. The flip keeps itself going by re-arming its own timer,
 * and the shared tile_scheduler spreads out tiles uncovered together.
 */
#include "board/letter_tile.h"

#include <algorithm>
#include <cmath>

#include "board/tile_scheduler.h"
#include "guess/turn.h"
#include "engine/easing.h"
#include "engine/effects.h"
#include "core/game.h"
#include "core/depths.h"

namespace wt {

namespace {
constexpr double appear_step = 0.0045;
constexpr double breath_step = 0.0025;
constexpr double breath_low = 0.85;
constexpr int sparkle_frames = 30;
constexpr double sparkle_reach = 64;
constexpr int show_position_period = 31;
constexpr Color spark_yellow{255, 255, 0};
constexpr Color typed_letter_outline{62, 14, 70};
}  // namespace

void letter_tile::on_create() { depth = wheel_screen_depth::tile; }

// Counting as uncovered makes uncover refuse the tile, and the blank flag makes its alarms, steps
// and drawing do nothing.
void letter_tile::make_blank() {
  letter.clear();
  blank = true;
  uncovered = true;
}

bool letter_tile::uncover(const std::string& guessed) {
  if (blank || uncovered) return false;
  timer(letter_tile_timer::sparkle) = 1;
  tile_scheduler* handler = room().find<tile_scheduler>();
  const double delay = handler ? handler->next_delay : 1;
  timer(letter_tile_timer::pay_and_flip) = std::max(1, static_cast<int>(std::lround(delay)));
  // Set at once, not when the flip ends, so a second call during the delay returns false and
  // cannot pay twice.
  uncovered = true;
  solve_letter = guessed;
  if (handler) {
    handler->timer(tile_scheduler_timer::quiet_delay_reset) = scheduler_quiet_frames;
    // Each uncovered tile pushes the next one back: from a next_delay of 1 and a spacing of s,
    // three tiles wait 1, 1 + s and 1 + 2s frames.
    handler->next_delay += scheduler_spacing;
  }
  return true;
}

void letter_tile::arm_breath() {
  static constexpr int waits[3] = {60, 120, 180};
  timer(letter_tile_timer::breath) = waits[game().irandom(2)];
}

void letter_tile::on_alarm(int k) {
  if (blank) return;
  switch (static_cast<letter_tile_timer>(k)) {
    case letter_tile_timer::appear: appearing_ = true; break;
    case letter_tile_timer::breath: breath_ = Breath::shrink; break;
    case letter_tile_timer::sparkle: count = 1; break;
    case letter_tile_timer::flip_step: flip_step(); break;
    case letter_tile_timer::pay_and_flip:
      payout();
      flip_step();
      break;
    default: break;
  }
}

void letter_tile::flip_step() {
  flipping_ = true;
  box_sprite = tile_open_sprite;
  // From -1 in steps of 0.1, the tenth step reaches 0 and the letter can start to widen; the
  // twentieth reaches 1 and ends the flip by not re-arming the timer.
  flip_scale += flip_speed;
  // Twenty steps of 0.1 do not add up to exactly 1 in binary; snap so the flip ends on time
  // and the letter shows from the step that reaches 0.
  if (std::abs(flip_scale) < 1e-9) flip_scale = 0;
  if (flip_scale >= 1 - 1e-9) {
    flip_scale = 1;
    flipping_ = false;
    return;
  }
  // The step's timer has already counted down in this frame's timer pass, so 2 means two frames.
  timer(letter_tile_timer::flip_step) = 2;
}

// The amount is read when the timer fires, not when the tile is uncovered, so turn.result has to
// stand until the last delayed tile has paid. pays_nothing covers a single payout and then clears
// itself; tile_paid is called either way.
void letter_tile::payout() {
  if (!pays_nothing) {
    // The wheel's markers for "no amount" are negative; they must never take money away.
    const double amount = state().turn.result;
    if (amount > 0) state().round_money += amount;
  } else {
    pays_nothing = false;
  }
  tile_paid(game());
}

void letter_tile::step_show_position() {
  // cursor_phase remembers that the open face was put on, so the covered one is restored just once
  // when the cursor leaves.
  if (cursor_shown) {
    if (cursor_phase == 0) {
      box_sprite = tile_open_sprite;
      colour = white;
      cursor_phase = 1;
    }
    if (cursor_counter == 0) effects(game(), wheel_screen_depth::tile_effects).ring(x, y, white);
    cursor_counter = (cursor_counter + 1) % show_position_period;
  } else if (cursor_phase == 1) {
    // A tile that has begun to flip keeps its open face.
    if (flip_scale <= -1) box_sprite = tile_covered_sprite;
    cursor_phase = 0;
    cursor_counter = 0;
  }
}

void letter_tile::on_step() {
  if (blank) return;

  if (appearing_) {
    easing += appear_step;
    if (easing > 1) {
      box_xscale = box_yscale = 1;
      appearing_ = false;
      arm_breath();
    } else {
      box_xscale = box_yscale = ease(ease_elastic_out, easing);
    }
  } else if (breath_ == Breath::shrink) {
    easing -= breath_step;
    if (easing < breath_low) {
      easing = breath_low;
      breath_ = Breath::grow;
    }
    // Only the x scale changes, so the tile narrows without losing height; breath_low limits the
    // easing value, not the width itself.
    box_xscale = ease(ease_sine_inout, easing);
  } else if (breath_ == Breath::grow) {
    easing += breath_step;
    if (easing > 1) {
      box_xscale = 1;
      breath_ = Breath::none;
      arm_breath();
    } else {
      box_xscale = ease(ease_sine_inout, easing);
    }
  }

  if (count > 0) {
    Effects& fx = effects(game(), wheel_screen_depth::tile_effects);
    const double sx = x + fx.random_range(-sparkle_reach, sparkle_reach);
    const double sy = y + fx.random_range(-sparkle_reach, sparkle_reach);
    const SparkSize size = fx.random(1) < 0.5 ? SparkSize::medium : SparkSize::large;
    fx.spark(sx, sy, size, mix_color(white, spark_yellow, fx.random(1)));
    if (++count > sparkle_frames) count = 0;
  }

  step_show_position();
}

void letter_tile::on_draw(Canvas& c) {
  if (blank) return;
  c.sprite(box_sprite, 0, x, y, box_xscale, box_yscale, 0, alpha, colour);
  // Below 0 the flip is in its first half and the letter stays hidden; from 0 on, flip_scale is
  // also the letter's width.
  if (flip_scale >= 0 && !letter.empty()) {
    TextStyle st;
    st.font = Font::letter;
    st.color = tile_letter_colour;
    st.scale = tile_letter_scale;
    st.xscale = flip_scale;
    st.angle = 1;
    c.text(letter, x, y, st);
  }
  // uncover fills solve_letter too, so it takes the typed_in_solve flag to have it drawn here.
  if (typed_in_solve && !solve_letter.empty()) {
    // Typed on covered and open boxes alike, so it carries its own outline.
    TextStyle st;
    st.font = Font::letter;
    st.color = white;
    st.scale = tile_letter_scale;
    st.effect = TextEffect::outline;
    st.effect_color = typed_letter_outline;
    st.effect_size = 5;
    c.text(solve_letter, x, y, st);
  }
}

}  // namespace wt
