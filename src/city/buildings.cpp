/*
 * Runs one city slot, shown as a building when owned and as a lock when not. Creation derives the
 * sprite, income and payout length from type and level, while ownership decides the depth. A badge
 * check weighs the player's money and the purchase conditions, then starts or stops timer 4, whose
 * pulse sets the badge scale used in drawing. A tap opens the detail panel and hands it this
 * slot's id.
 */
#include "city/buildings.h"

#include <algorithm>

#include "city/build_details.h"
#include "city/catalogue.h"
#include "city/conditions.h"
#include "city/detail_click_blocker.h"
#include "platform/game.h"

namespace wt {

namespace {
// The progress bar sits on the lower part of the building's face, clear of roofs and signs.
constexpr double bar_width = 200, bar_height = 18, bar_dy = 100;
constexpr double badge_dy = -90;
constexpr Color badge_yellow{255, 214, 0};
constexpr Color badge_shadow{70, 20, 40};
constexpr Color bar_back{255, 244, 220};
constexpr Color bar_edge{121, 24, 95};
constexpr Color bar_fill{120, 210, 60};
}  // namespace

buildings::buildings(int type, bool owned, int lvl)
    : building_type(type), buyed(owned), level(std::clamp(lvl, 1, max_building_level)) {}

void buildings::on_create() {
  name = std::string(building_key(building_type));
  sprite = building_sprite(building_type);
  minutes_for_money = get_minutes_for_payout(building_type);
  money_per_min = money_per_min_with_lvl(building_type, level);
  // Minutes become frames: 10 minutes at 60 frames a second give 36000. The cast comes first, so
  // the product is computed in double.
  counter_payout = static_cast<double>(minutes_for_money) * 60 * game().room_speed();
  update_depth();
  // Payouts resume from the stored stamp: elapsed time first, then the count.
  alarm[1] = 1;
  alarm[0] = 2;
}

void buildings::update_depth() {
  // Starts from the default each time; call it again whenever buyed changes, as set_owned does.
  depth = depth_default;
  if (buyed && building_type == 5) depth = depth_bahnhof;
  if (buyed && building_type == 8) depth = depth_friseur;
}

void buildings::set_owned() {
  buyed = true;
  level = 1;
  money_per_min = money_per_min_with_lvl(building_type, 1);
  update_depth();
}

double buildings::centre_x() const {
  if (const SpriteInfo* s = game().sprites.find(sprite)) return x + s->width / 2 - s->origin_x;
  return x;
}

double buildings::centre_y() const {
  // The building stands in the upper part of its slot; the lower part is the street.
  if (const SpriteInfo* s = game().sprites.find(sprite)) return y + (s->bbox.top + s->bbox.bottom) / 2 - s->origin_y;
  return y;
}

void buildings::check_badge() {
  const GameState& g = gs();
  bool show = false;
  if (buyed) {
    // The level test comes first, so no price is asked for a level above the maximum.
    show = level < max_building_level &&
           g.money_buildings >= get_money_value_for_upgrade(building_type, level + 1);
  } else {
    const requirement_map needs = get_needed_buildings(game(), building_type);
    show = g.money_buildings >= get_money_value_for_buy(building_type) &&
           check_conditions_bevor_buy(game(), needs);
  }
  // Only the change from hidden to shown starts the pulse; a repeated check leaves a running one
  // undisturbed.
  if (show && !draw_ready_popUp) {
    imagex = 1;
    badge_rising_ = true;
    alarm[4] = 1;
  }
  if (!show) {
    alarm[4] = -1;
    imagex = 1;
  }
  // Stored last, because the test above needs the previous result.
  draw_ready_popUp = show;
}

void buildings::on_alarm(int k) {
  switch (k) {
    case 3: check_badge(); break;
    case 4:
      if (!draw_ready_popUp) break;
      if (badge_rising_) {
        // About 20 ticks lead from 1 to just past 1.5, and as many back.
        imagex += 0.025;
        if (imagex > 1.5) badge_rising_ = false;
      } else {
        imagex -= 0.025;
        if (imagex <= 1) {
          // Snapping to 1 keeps rounding errors from building up over the cycles.
          imagex = 1;
          badge_rising_ = true;
        }
      }
      alarm[4] = 1;
      break;
    default: break;  // timers 0 and 1 belong to the payout counting
  }
}

void buildings::on_tap() {
  Room& r = room();
  const double w = game().room_width, h = game().room_height;
  r.create<detail_click_blocker>(w / 2, h / 2);
  // A negative y places the panel above the room: a height of 1920 gives -2880.
  r.create<build_details>(w / 2, -1.5 * h, buyed ? 1 : 0, name, building_type, level, level + 1, id());
}

void buildings::on_draw(Canvas& c) {
  const double cx = centre_x(), cy = centre_y();
  if (buyed) {
    Instance::on_draw(c);
    // Payout progress, at most full.
    const double frac = counter_payout > 0 ? std::clamp(diff_show / counter_payout, 0.0, 1.0) : 0.0;
    const double l = cx - bar_width / 2, t = cy + bar_dy;
    // Painted back to front: edge, background, fill. The edge shows as a 5 unit frame.
    c.rect(l - 5, t - 5, l + bar_width + 5, t + bar_height + 5, bar_edge, 1);
    c.rect(l, t, l + bar_width, t + bar_height, bar_back, 1);
    // A quarter of the interval fills 50 of the 200 units.
    if (frac > 0) c.rect(l, t, l + bar_width * frac, t + bar_height, bar_fill, 1);
  } else {
    c.sprite("city_lock", 0, cx, cy, xscale, yscale, 0, alpha);
  }
  if (draw_ready_popUp) {
    // Right of the slot's position, which the grid spaces so the badge stays on screen.
    const double bx = x + badge_offset_x, by = cy + badge_dy;
    c.sprite("city_badge", 0, bx, by, imagex, imagex);
    TextStyle st;
    st.font = Font::heading;
    st.scale = imagex;
    st.color = badge_yellow;
    st.effect = TextEffect::shadow;
    st.effect_color = badge_shadow;
    st.effect_size = 6;
    c.text("!", bx, by, st);
  }
}

}  // namespace wt
