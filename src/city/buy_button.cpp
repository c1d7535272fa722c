#include "city/buy_button.h"

#include "city/detail_panel.h"
#include "city/building.h"
#include "city/catalogue.h"
#include "city/city_setup.h"
#include "city/requirements.h"
#include "city/wheel_button.h"
#include "city/wheel_level_up.h"
#include "engine/easing.h"
#include "core/palette.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "core/game_settings.h"
#include "core/money_text.h"
#include "core/depths.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"

namespace wt {

namespace {
constexpr double pulse_low = 0.92;
// The button's face right of its round icon, in units at scale 1 from the button's centre.
constexpr double price_centre_dx = 54, price_room = 290, symbol_size = 64, symbol_gap = 8;
constexpr int disabled_frames = 2;
}  // namespace

detail_panel* buy_button::panel() const { return room().get<detail_panel>(panel_id); }

void buy_button::on_create() {
  sprite = "build_button";
  depth = city_depth::detail_panel_controls;
  timer(buy_button_timer::prices) = 1;
  timer(buy_button_timer::first_active) = 2;
}

void buy_button::recompute_prices() {
  if (const detail_panel* p = panel()) {
    upgrade_price = upgrade_price_of(p->building_type, p->next_level);
    purchase_price = purchase_price_of(p->building_type);
  }
}

bool buy_button::can_act() const {
  const detail_panel* p = panel();
  if (!p) return false;
  if (upgrade_mode) return state().building_money >= upgrade_price;
  return state().building_money >= purchase_price && requirements_met_in_city(game(), p->requirements);
}

void buy_button::on_step() {
  shake_.step();
  if (const detail_panel* p = panel()) {
    x = p->x;
    y = p->y + p->half_height();
  }
  image_index = upgrade_mode ? 0 : 1;
  if (pressing_) {
    press_ += 0.025;
    if (press_ >= 1) {
      press_ = 1;
      pressing_ = false;
    }
    xscale = yscale = ease(ease_sine_out, press_);
    return;
  }
  pulse_ += pulse_falling_ ? -0.002 : 0.002;
  if (pulse_ <= pulse_low) pulse_falling_ = false;
  if (pulse_ >= 1) pulse_falling_ = true;
  xscale = yscale = ease(ease_sine_inout, pulse_);
}

void buy_button::on_alarm(int k) {
  const auto t = static_cast<buy_button_timer>(k);
  if (t == buy_button_timer::prices) recompute_prices();
  if (t == buy_button_timer::first_active || t == buy_button_timer::active_again) active = true;
}

void buy_button::on_tap() {
  if (!active) {
    // Resting after a refused press: it still answers, but takes no press.
    if (!can_act()) shake_.start(*this);
    return;
  }
  if (!can_act()) {
    // Refused at once; the release still runs its rules (the building-money offer for an
    // upgrade, the second of rest for a purchase).
    shake_.start(*this);
    pressed = 1;
    return;
  }
  press_ = 0.5;
  pressing_ = true;
  xscale = yscale = ease(ease_sine_out, press_);
  pressed = 1;
}

void buy_button::on_release() {
  if (!pressed) return;
  pressed = 0;
  active = false;
  GameState& g = state();
  detail_panel* p = panel();
  if (!p) return;
  if (upgrade_mode) {
    if (g.building_money >= upgrade_price) {
      upgrade_building(*this);
      schedule_badge_checks(game(), 5);
      // Active again when the panel's level animation ends.
      if (p->level >= max_building_level) destroy();
    } else {
      if (g.open_building_money_offer) g.open_building_money_offer(game(), upgrade_price - g.building_money);
      timer(buy_button_timer::active_again) = 1;
    }
    return;
  }
  if (g.building_money >= purchase_price && requirements_met_in_city(game(), p->requirements)) {
    buy_building(*this);
    schedule_badge_checks(game(), 5);
  }
  timer(buy_button_timer::active_again) = game().frame_rate();
}

void buy_button::on_draw(Canvas& c) {
  const bool enabled = can_act();
  const double bx = x + shake_.offset();
  // Frames 0 and 1 are the upgrade and buy faces; 2 and 3 the same, greyed.
  c.sprite(sprite, static_cast<int>(image_index) + (enabled ? 0 : disabled_frames), bx, y, xscale, yscale, angle, alpha,
           blend);
  TextStyle st;
  st.font = Font::value;
  st.color = enabled ? palette::menu_purple : disabled_text;
  st.scale = xscale;
  st.align = Align::left;
  // The price and the building-money symbol share the part of the button right of its icon.
  const std::string price = fitted_money_text(c, upgrade_mode ? upgrade_price : purchase_price, state().language,
                                              price_room - symbol_size - symbol_gap, Font::value, 1);
  const double w = c.text_width(price, Font::value, xscale);
  const double sym = symbol_size * xscale, gap = symbol_gap * xscale;
  const double left = bx + price_centre_dx * xscale - (w + gap + sym) / 2;
  c.text(price, left, y, st);
  c.sprite("money_building_small", 0, left + w + gap + sym / 2, y, xscale, xscale, 0,
           enabled ? 1 : disabled_symbol_alpha);
}

namespace {

building* caller_building(const buy_button& self, const detail_panel& p) {
  return self.room().get<building>(p.caller_id);
}

}  // namespace

void upgrade_building(buy_button& self) {
  detail_panel* p = self.panel();
  if (!p) return;
  Game& game = self.game();
  GameState& g = game.state;
  const int type = p->building_type;
  g.building_money -= self.upgrade_price;

  p->start_level_animation();
  const int new_level = p->level + 1;
  p->level = new_level;
  p->income = p->next_income;
  p->next_level = new_level + 1;
  p->next_income = income_at_level(type, new_level + 1);

  if (building* b = caller_building(self, *p)) {
    b->level = new_level;
    b->income = p->income;
  }
  self.timer(buy_button_timer::prices) = 1;

  // The level, the money and a new wheel level are written together.
  check_wheel_level_up(game);
  SaveAction(game, "upgrade").building_level(type, new_level).player().commit();
}

void buy_building(buy_button& self) {
  detail_panel* p = self.panel();
  if (!p) return;
  Game& game = self.game();
  GameState& g = game.state;
  const int type = p->building_type;
  g.building_money -= self.purchase_price;

  p->level = 1;
  p->owned = true;
  p->income = p->first_level_income;
  p->next_level = 2;
  p->next_income = income_at_level(type, 2);
  game.platform.attribution().track_custom_event("NewBuilding", building_display_name(g, p->name), 1);
  p->start_level_animation();

  self.upgrade_mode = true;

  if (building* b = caller_building(self, *p)) {
    b->set_owned();
    b->income = p->first_level_income;
    b->restart_payout_count();
  }
  if (wheel_button* w = game.room.find<wheel_button>()) w->bought_type = type;

  self.timer(buy_button_timer::prices) = 1;

  // The flag (the level key already holds 1), the money, a new wheel level and the payout
  // stamp are written together: never the building without its price.
  check_wheel_level_up(game);
  SaveAction(game, "purchase").building_owned(type).player().payout_stamp(type).commit();
}

}  // namespace wt
