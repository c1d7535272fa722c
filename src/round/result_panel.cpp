/*
 * Runs the result panel as a chain of phases: the first step creates the collect button, then the
 * panel grows and rests. start_leaving sends it on to tilt and drop, and the end of the drop calls
 * end_round. The moving phases share one easing value that counts up from 0, so it is reset at
 * each change between them. on_draw takes money, moves and level from the panel's own fields,
 * which the creator fills in after creation.
 */
#include "round/result_panel.h"
#include "core/screen_cover.h"

#include <cmath>
#include <numbers>

#include "core/game.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "engine/text_util.h"
#include "guess/solve_countdown.h"
#include "round/celebration.h"
#include "round/collect_button.h"
#include "round/round_end.h"

namespace wt {

void result_panel::on_create() {
  sprite = "result_panel";
  depth = wheel_screen_depth::result_panel;
  xscale = yscale = 0;
  finish_y = y;
  // The reason for a loss is copied now, so the panel's text does not depend on the countdown
  // object later; with no countdown in the room it counts as not run out.
  const solve_countdown* countdown = room().find<solve_countdown>();
  time_ran_out = countdown && countdown->ran_out;
}

void result_panel::start_leaving() {
  // A second call must not restart the tilt. A call during growth cuts it short, and the panel
  // leaves at the size it had.
  if (phase == Phase::tilting || phase == Phase::dropping || phase == Phase::done) return;
  phase = Phase::tilting;
  easing = 0;
}

void result_panel::on_step() {
  const double h = engine().room_height;
  switch (phase) {
    // The button waits for the first step because win is assigned after on_create; the
    // fall-through lets the growth begin in the same step.
    case Phase::created: {
      phase = Phase::growing;
      collect_button& b = room().create<collect_button>(x, y + collect_button_dy, win);
      button = b.id();
      [[fallthrough]];
    }
    case Phase::growing:
      easing += 0.02;
      if (easing > 1) {
        easing = 0;
        xscale = yscale = 2;
        finish_y = y;
        phase = Phase::resting;
      } else {
        xscale = yscale = 2 * ease(ease_bounce_out, easing);
      }
      break;
    case Phase::resting: break;
    case Phase::tilting:
      easing += 0.05;
      angle = 10 * ease(ease_sine_inout, easing);
      if (easing >= 1) {
        easing = 0;
        phase = Phase::dropping;
      }
      break;
    case Phase::dropping:
      easing += 0.05;
      y = finish_y + h * ease(ease_sine_inout, easing);
      if (easing >= 1) {
        phase = Phase::done;
        end_round(game(), false);
        if (Instance* b = room().get(button)) b->destroy();
      }
      break;
    case Phase::done: break;
  }
  if (phase != Phase::resting && phase != Phase::growing) {
    // The button rides along with the tilt and the drop, turned about the panel's middle.
    if (collect_button* b = room().get<collect_button>(button)) {
      // At 10 degrees the button stands about 40 to the right of the panel's middle and 227 below
      // it, instead of 230 straight below.
      const double r = angle * std::numbers::pi / 180;
      b->angle = angle;
      b->x = x + std::sin(r) * collect_button_dy;
      b->y = y + std::cos(r) * collect_button_dy;
    }
  }
  if (win) {
    shine_angle += 1;
    if (phase == Phase::resting) shine_alpha = std::min(0.9, shine_alpha + 0.045);
    // The count rises just on steps without a balloon, as && stops before it otherwise.
    if (!room().exists<balloon>() && ++sparkle_wait_ >= 5) {
      sparkle_wait_ = 0;
      // Drawn in turn: the order of a call's arguments differs between compilers.
      const double sx = game().random(engine().room_width), sy = game().random(h);
      create_sparkle_burst(game(), sx, sy);
    }
  }
}

void result_panel::on_draw(Canvas& c) {
  dim_screen(game(), c, 0.5);
  const GameState& g = state();
  const double s = xscale / 2;
  // The shine: rays turning about the panel's middle. Small ray images instead of one large
  // turning picture keep the frame cheap on the software renderer; they fade in once the
  // panel rests, so only the one size of them is ever turned and kept.
  if (win && shine_alpha > 0)
    for (int i = 0; i < shine_rays; ++i) {
      // The 16 rays stand 22.5 degrees apart; the sine is subtracted because y grows downwards, so
      // a ray at 90 degrees lies 420 above the middle.
      const double a = shine_angle + i * 360.0 / shine_rays, r = a * std::numbers::pi / 180;
      c.sprite("result_shine", 0, x + std::cos(r) * shine_inner, y - std::sin(r) * shine_inner, 1, 1, a, shine_alpha);
    }
  c.sprite(sprite, 0, x, y, xscale, yscale, angle);
  if (s <= 0) return;
  // Texts turn with the panel about its middle.
  const double r = angle * std::numbers::pi / 180;
  auto at = [&](double dy, const std::string& text, Font font, Color colour, bool icon) {
    TextStyle st;
    st.font = font;
    st.color = colour;
    st.scale = s;
    st.angle = angle;
    const double px = x + std::sin(r) * dy * s, py = y + std::cos(r) * dy * s;
    if (!icon) {
      c.text(text, px, py, st);
      return;
    }
    // Text, gap and icon are centred as one group. With s 1 and a text 134 wide the group is 200
    // wide: measured from px, the text runs from -100 to 34 and the icon from 44 to 100.
    const double tw = c.text_width(text, font, s), iw = 56 * s;
    st.align = Align::left;
    c.text(text, px - (tw + iw + 10 * s) / 2, py, st);
    c.sprite("money_building_small", 0, px + (tw - iw + 10 * s) / 2 + iw / 2, py, s, s, angle);
  };
  if (win) {
    at(-200, text_for(g, text_key), Font::heading, palette::menu_purple, false);
    const double bonus = moves_bonus(moves_left, wheel_level);
    if (moves_left > 0) {
      at(-100, number_text(round_money), Font::body, palette::menu_pink, true);
      at(-25, "Bonus: " + number_text(bonus), Font::body, palette::menu_pink, true);
    } else {
      at(-75, number_text(round_money), Font::body, palette::menu_pink, true);
    }
    // The banner at the top right corner marks the multiplier.
    const double bx = x + 235 * xscale, by = y - 190 * yscale;
    c.sprite("result_banner", 0, bx, by, xscale, yscale, -18);
    TextStyle st;
    st.font = Font::heading;
    st.scale = s * 0.9;
    st.angle = -18;
    st.color = white;
    st.effect = TextEffect::outline;
    st.effect_color = Color{120, 20, 10};
    st.effect_size = 4;
    c.text("x1.5", bx, by, st);
  } else {
    at(-240, text_for(g, "endgamelose2"), Font::heading, palette::menu_red, false);
    at(-165, text_for(g, time_ran_out ? "timeup1" : "endgamelose1"), Font::body, result_red, false);
    at(-90, text_for(g, "sw_result"), Font::body, palette::menu_red, false);
    at(-30, g.original_word, Font::body, result_red, false);
  }
}

}  // namespace wt
