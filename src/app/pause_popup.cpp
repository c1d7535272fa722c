/*
 * Moves the pause popup by one easing value that runs from 0 to 1 on the way in and back to 0 on
 * the way out. The controls are separate objects, so on_step calls place_controls after each move
 * to carry them along. The slide out ends by destroying the close button, whose on_destroy removes
 * the popup and the other controls.
 */
#include "app/pause_popup.h"

#include <algorithm>

#include "app/dev_money_button.h"
#include "app/pause_close_button.h"
#include "app/sound_switch.h"
#include "core/game.h"
#include "core/depths.h"
#include "engine/easing.h"

namespace wt {

namespace {
constexpr double fallback_w = 380, fallback_h = 470;
}

double pause_popup::half_width() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return (s ? s->width : fallback_w) * xscale / 2;
}

double pause_popup::half_height() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return (s ? s->height : fallback_h) * yscale / 2;
}

void pause_popup::on_create() {
  sprite = "pause_popup";
  depth = city_depth::pause_popup;
  // Set before the first half_width() call below, which multiplies by the scale: a missing sprite
  // gives 380 * 2 / 2 = 380.
  xscale = yscale = creation_scale;
  close_button = room().create<pause_close_button>(x + half_width(), y - half_height(), id()).id();
  room().create<music_switch>(x, y);
  room().create<effects_switch>(x, y);
  if (dev_buttons_placed) {
    room().create<dev_wheel_money_button>(x, y);
    room().create<dev_building_money_button>(x, y);
  }
  // Moves the controls off their creation points at once, before the first step.
  place_controls();
}

void pause_popup::on_draw(Canvas& c) {
  Instance::on_draw(c);
  // The game's name under the links, small, as a signature of the popup.
  c.sprite("start_logo", 0, x, y + half_height() - logo_above_bottom, logo_scale, logo_scale, 0, alpha);
}

void pause_popup::start_slide_out() { phase = Phase::sliding_out; }

void pause_popup::on_step() {
  const double h = game().room_height;
  switch (phase) {
    case Phase::sliding_in:
      easing += slide_step;
      if (easing >= 1) easing = 1, phase = Phase::open;
      // From -h to h / 2: with h = 1920 the centre goes from -1920 to 960 in about 40 steps of
      // 0.025.
      y = -h + 1.5 * h * ease(ease_back_inout, easing);
      break;
    case Phase::open: break;
    case Phase::sliding_out:
      easing = std::max(0.0, easing - slide_step);
      // Starts at h / 2, where the slide in ended, and ends at -h / 2, which is 960 above the top
      // edge for h = 1920.
      y = h / 2 - h * (1 - ease(ease_back_inout, easing));
      if (easing <= 0) {
        // The close button takes the popup, the blocker, the switches and the links with it.
        if (Instance* b = room().get(close_button)) b->destroy();
        else destroy();
        return;
      }
      break;
  }
  place_controls();
}

void pause_popup::place_controls() {
  const double sy = y - switch_rise;
  // Each switch's inner edge stays 25 from the centre line whatever its width, so the two stand 50
  // apart.
  if (music_switch* m = room().find<music_switch>()) m->x = x - switch_gap - m->half_width(), m->y = sy;
  if (effects_switch* e = room().find<effects_switch>()) e->x = x + switch_gap + e->half_width(), e->y = sy;
  if (pause_close_button* b = room().get<pause_close_button>(close_button)) {
    b->x = x + half_width() - pause_close_button::inset;
    b->y = y - half_height() + pause_close_button::inset;
  }
  const double dy = y + half_height() + dev_money_button::below_popup;
  if (auto* d = room().find<dev_wheel_money_button>()) d->x = x - dev_money_button::spread, d->y = dy;
  if (auto* d = room().find<dev_building_money_button>()) d->x = x + dev_money_button::spread, d->y = dy;
}

}  // namespace wt
