#include "city/building.h"

#include <algorithm>

#include "city/detail_panel.h"
#include "city/catalogue.h"
#include "city/requirements.h"
#include "city/panel_blocker.h"
#include "core/game.h"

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

building::building(int type, bool owned, int lvl)
    : building_type(type), owned(owned), level(std::clamp(lvl, 1, max_building_level)) {}

void building::on_create() {
  name = std::string(building_key(building_type));
  sprite = building_sprite(building_type);
  payout_minutes = payout_minutes_of(building_type);
  income = income_at_level(building_type, level);
  payout_counter = static_cast<double>(payout_minutes) * 60 * game().frame_rate();
  update_depth();
  // Payouts resume from the stored stamp: elapsed time first, then the count.
  alarm[1] = 1;
  alarm[0] = 2;
}

void building::update_depth() {
  depth = depth_default;
  if (owned && building_type == 5) depth = depth_bahnhof;
  if (owned && building_type == 8) depth = depth_friseur;
}

void building::set_owned() {
  owned = true;
  level = 1;
  income = income_at_level(building_type, 1);
  update_depth();
}

double building::centre_x() const {
  if (const SpriteInfo* s = game().sprites.find(sprite)) return x + s->width / 2 - s->origin_x;
  return x;
}

double building::centre_y() const {
  // The building stands in the upper part of its slot; the lower part is the street.
  if (const SpriteInfo* s = game().sprites.find(sprite)) return y + (s->bbox.top + s->bbox.bottom) / 2 - s->origin_y;
  return y;
}

void building::check_badge() {
  const GameState& g = state();
  bool show = false;
  if (owned) {
    show = level < max_building_level &&
           g.building_money >= upgrade_price_of(building_type, level + 1);
  } else {
    const requirement_map needs = requirements_of(game(), building_type);
    show = g.building_money >= purchase_price_of(building_type) &&
           requirements_met_in_city(game(), needs);
  }
  if (show && !badge_shown) {
    badge_scale = 1;
    badge_rising_ = true;
    alarm[4] = 1;
  }
  if (!show) {
    alarm[4] = -1;
    badge_scale = 1;
  }
  badge_shown = show;
}

void building::on_alarm(int k) {
  switch (k) {
    case 3: check_badge(); break;
    case 4:
      if (!badge_shown) break;
      if (badge_rising_) {
        badge_scale += 0.025;
        if (badge_scale > 1.5) badge_rising_ = false;
      } else {
        badge_scale -= 0.025;
        if (badge_scale <= 1) {
          badge_scale = 1;
          badge_rising_ = true;
        }
      }
      alarm[4] = 1;
      break;
    default: break;  // timers 0 and 1 belong to the payout counting
  }
}

void building::on_tap() {
  Room& r = room();
  const double w = game().room_width, h = game().room_height;
  r.create<panel_blocker>(w / 2, h / 2);
  r.create<detail_panel>(w / 2, -1.5 * h, owned ? 1 : 0, name, building_type, level, level + 1, id());
}

void building::on_draw(Canvas& c) {
  const double cx = centre_x(), cy = centre_y();
  if (owned) {
    Instance::on_draw(c);
    // Payout progress, at most full.
    const double frac = payout_counter > 0 ? std::clamp(progress_frames / payout_counter, 0.0, 1.0) : 0.0;
    const double l = cx - bar_width / 2, t = cy + bar_dy;
    c.rect(l - 5, t - 5, l + bar_width + 5, t + bar_height + 5, bar_edge, 1);
    c.rect(l, t, l + bar_width, t + bar_height, bar_back, 1);
    if (frac > 0) c.rect(l, t, l + bar_width * frac, t + bar_height, bar_fill, 1);
  } else {
    c.sprite("city_lock", 0, cx, cy, xscale, yscale, 0, alpha);
  }
  if (badge_shown) {
    // Right of the slot's position, which the grid spaces so the badge stays on screen.
    const double bx = x + badge_offset_x, by = cy + badge_dy;
    c.sprite("city_badge", 0, bx, by, badge_scale, badge_scale);
    TextStyle st;
    st.font = Font::heading;
    st.scale = badge_scale;
    st.color = badge_yellow;
    st.effect = TextEffect::shadow;
    st.effect_color = badge_shadow;
    st.effect_size = 6;
    c.text("!", bx, by, st);
  }
}

}  // namespace wt
