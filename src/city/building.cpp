#include "city/building.h"

#include <algorithm>
#include <cmath>

#include "city/detail_panel.h"
#include "city/catalogue.h"
#include "city/flying_money.h"
#include "city/payout_marker.h"
#include "city/requirements.h"
#include "city/panel_blocker.h"
#include "core/game.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "storage/side_stores.h"

namespace wt {

namespace {
// The payout bar lies under the building, along its foot where the street's kerb begins, so it
// reads as progress and hides no door or sign. Its coin says what it pays.
constexpr double bar_width = 220, bar_height = 22, bar_foot_dy = 6, bar_frame = 5;
constexpr double bar_coin_scale = 0.8, bar_coin_radius = 22;
constexpr double badge_dy = -90;
constexpr Color badge_yellow{255, 214, 0};
constexpr Color badge_shadow{70, 20, 40};
constexpr Color bar_back{255, 244, 220};
constexpr Color bar_edge{121, 24, 95};
constexpr Color bar_fill{120, 210, 60};
constexpr Color bar_full{255, 190, 30};
// A marker lies in front of its building: at -60, or just before a building at a positive depth.
}  // namespace

building::building(int type, bool is_owned, int lvl)
    : building_type(type), owned(is_owned), level(std::clamp(lvl, 1, max_building_level)) {}

void building::on_create() {
  name = std::string(building_key(building_type));
  sprite = building_sprite(building_type);
  payout_minutes = payout_minutes_of(building_type);
  income = income_at_level(building_type, level);
  payout_counter = static_cast<double>(payout_minutes) * 60 * game().frame_rate();
  update_depth();
  // Payouts resume from the stored stamp: elapsed time first, then the count.
  timer(building_timer::elapsed_from_stamp) = 1;
  timer(building_timer::count_interval) = 2;
}

void building::update_depth() {
  depth = city_depth::building;
  if (owned && building_type == 5) depth = city_depth::bahnhof_owned;
  if (owned && building_type == 8) depth = city_depth::friseur_owned;
}

void building::set_owned() {
  owned = true;
  level = 1;
  income = income_at_level(building_type, 1);
  update_depth();
}

void building::restart_payout_count() {
  payout_counter = static_cast<double>(payout_minutes) * 60 * game().frame_rate();
  elapsed_frames = 0;
  progress_frames = 0;
  payout = false;
  timer(building_timer::elapsed_from_stamp) = -1;
  timer(building_timer::count_interval) = 1;
}

double building::marker_depth() const { return depth > 0 ? city_depth::marker_behind : city_depth::marker_front; }

void building::elapsed_from_stamp() {
  if (payout) return;
  const double fps = game().frame_rate();
  payout_counter = static_cast<double>(payout_minutes) * 60 * fps;
  // Whole minutes since the stamp. A stamp ahead of the clock (set back) gives a negative
  // count: the interval starts only once the clock has passed it again.
  const double days = payout_elapsed_days(game(), building_type);
  const double minutes = std::round(days * 24 * 60);
  progress_frames = minutes * 60 * fps;
  elapsed_frames = std::min(progress_frames, payout_counter);
}

void building::count_interval() {
  if (!owned) return;
  if (elapsed_frames >= payout_counter && payout == 0) {
    elapsed_frames = 0;
    payout = true;
    const double cx = centre_x() + marker_dx, cy = centre_y() + marker_dy;
    room().create<payout_marker>(cx, cy, income, building_type, marker_depth());
    return;
  }
  elapsed_frames += 1;
  progress_frames = elapsed_frames;
  timer(building_timer::count_interval) = 1;
}

void building::start_collection(double amount, InstanceId marker) {
  money = amount;
  collecting_marker = marker;
  bounce = 1;
  timer(building_timer::bounce_back) = -1;
  timer(building_timer::bounce_squash) = 1;
}

void building::step_bounce(building_timer t) {
  payout_marker* m = room().get<payout_marker>(collecting_marker);
  if (t == building_timer::bounce_squash) {
    if (bounce >= 0.8) {
      bounce -= 0.01;
      xscale = yscale = ease(ease_sine_out, bounce);
      if (m) m->xscale = m->yscale = xscale;
      timer(building_timer::bounce_squash) = 1;
    } else {
      bounce = 0.2;
      timer(building_timer::bounce_back) = 1;
    }
    return;
  }
  if (bounce > 1) {
    xscale = yscale = 1;
    return;
  }
  bounce += 0.01;
  xscale = yscale = ease(ease_elastic_out, bounce);
  if (m) m->xscale = m->yscale = xscale;
  if (m && bounce >= 0.215) {
    // The second step: the marker goes and its money takes off from the building.
    m->destroy();
    collecting_marker = no_instance;
    room().create<flying_money>(centre_x(), centre_y(), money);
  }
  timer(building_timer::bounce_back) = 1;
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
    show = level < max_building_level && g.building_money >= upgrade_price_of(building_type, level + 1);
  } else {
    const requirement_map needs = requirements_of(game(), building_type);
    show = g.building_money >= purchase_price_of(building_type) && requirements_met_in_city(game(), needs);
  }
  if (show && !badge_shown) {
    badge_scale = 1;
    badge_rising_ = true;
    timer(building_timer::badge_pulse) = 1;
  }
  if (!show) {
    timer(building_timer::badge_pulse) = -1;
    badge_scale = 1;
  }
  badge_shown = show;
}

void building::on_alarm(int k) {
  switch (static_cast<building_timer>(k)) {
    case building_timer::check_badge: check_badge(); break;
    case building_timer::badge_pulse:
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
      timer(building_timer::badge_pulse) = 1;
      break;
    case building_timer::count_interval: count_interval(); break;
    case building_timer::elapsed_from_stamp: elapsed_from_stamp(); break;
    case building_timer::bounce_squash:
    case building_timer::bounce_back: step_bounce(static_cast<building_timer>(k)); break;
  }
}

void building::on_tap() {
  Room& r = room();
  const double w = game().room_width, h = game().room_height;
  r.create<panel_blocker>(w / 2, h / 2);
  r.create<detail_panel>(w / 2, -1.5 * h, owned ? 1 : 0, name, building_type, level, level + 1, id());
}

double building::payout_fraction() const {
  return owned && payout_counter > 0 ? std::clamp(progress_frames / payout_counter, 0.0, 1.0) : 0.0;
}

Rect building::payout_bar() const {
  double foot = y;
  if (const SpriteInfo* s = game().sprites.find(sprite)) foot = y + s->bbox.bottom - s->origin_y;
  // The coin and the bar together are centred under the building.
  const double left = centre_x() - (bar_width - 2 * bar_coin_radius) / 2;
  const double top = foot + bar_foot_dy - bar_height / 2;
  return {left, top, left + bar_width, top + bar_height};
}

std::optional<Rect> building::collision_box() const {
  Rect local;
  if (box) {
    local = *box;
  } else {
    const SpriteInfo* info = sprite.empty() ? nullptr : engine().sprites.find(sprite);
    if (!info) return std::nullopt;
    local = Rect{info->bbox.left - info->origin_x, info->bbox.top - info->origin_y, info->bbox.right - info->origin_x,
                 info->bbox.bottom - info->origin_y};
  }
  return Rect{x + local.left, y + local.top, x + local.right, y + local.bottom};
}

void building::on_draw(Canvas& c) {
  const double cx = centre_x(), cy = centre_y();
  if (owned) {
    // Scaled about the building's middle, so a bounce does not lift it off its slot.
    const double ox = x + (cx - x) * (1 - xscale), oy = y + (cy - y) * (1 - yscale);
    c.sprite(sprite, static_cast<int>(image_index), ox, oy, xscale, yscale, angle, alpha, blend);
    const Rect bar = payout_bar();
    const double frac = payout_fraction();
    c.rect(bar.left - bar_frame, bar.top - bar_frame, bar.right + bar_frame, bar.bottom + bar_frame, bar_edge, 1);
    c.rect(bar.left, bar.top, bar.right, bar.bottom, bar_back, 1);
    if (frac > 0)
      c.rect(bar.left, bar.top, bar.left + bar.width() * frac, bar.bottom, frac >= 1 ? bar_full : bar_fill, 1);
    c.sprite("money_wheel_small", 0, bar.left - bar_frame - bar_coin_radius + 6, (bar.top + bar.bottom) / 2,
             bar_coin_scale, bar_coin_scale);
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
