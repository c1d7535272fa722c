/*
 * Drives the button that buys or upgrades the building shown in a build_details panel. Timer 0
 * fetches the prices and timer 1 then lets the button react; a tap starts the press animation, and
 * the release checks the money and calls upgrade_button or buy_button. Those two take the price,
 * update the panel and the building in the city, and save. The button turns inactive on release
 * and is woken by its own timer 2 or by the end of the panel's level animation.
 */
#include "city/build_action.h"

#include "city/build_details.h"
#include "city/buildings.h"
#include "city/catalogue.h"
#include "city/city_setup.h"
#include "city/conditions.h"
#include "city/goto_wheel.h"
#include "platform/easing.h"
#include "platform/game.h"
#include "platform/text_util.h"
#include "shell/gg_settings.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"

namespace wt {

namespace {
constexpr double pulse_low = 0.92;
}

build_details* build_action::panel() const { return room().get<build_details>(panel_id); }

void build_action::on_create() {
  sprite = "build_button";
  depth = build_details::controls_depth;
  // Prices come one frame before the button becomes active, so a press is not judged against the
  // initial value of 100.
  alarm[0] = 1;
  alarm[1] = 2;
}

void build_action::recompute_prices() {
  if (const build_details* p = panel()) {
    pay_for_next_lvl = get_money_value_for_upgrade(p->build_type, p->next_level);
    pay_for_buy = get_money_value_for_buy(p->build_type);
  }
}

// Keeps the button on the panel's bottom edge while the panel slides. The idle pulse stands still
// during a press, as both write the scale.
void build_action::on_step() {
  if (const build_details* p = panel()) {
    x = p->x;
    y = p->y + p->half_height();
  }
  image_index = buy_status_button == 1 ? 0 : 1;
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
  // The pulse turns at 0.92 and at 1, which is about 40 steps of 0.002 each way.
  if (pulse_ <= pulse_low) pulse_falling_ = false;
  if (pulse_ >= 1) pulse_falling_ = true;
  xscale = yscale = ease(ease_sine_inout, pulse_);
}

void build_action::on_alarm(int k) {
  if (k == 0) recompute_prices();
  if (k == 1 || k == 2) active = true;
}

void build_action::on_tap() {
  if (!active) return;
  // Starting at half the curve makes the button shrink at once and grow back over about 20 steps
  // of 0.025.
  press_ = 0.5;
  pressing_ = true;
  xscale = yscale = ease(ease_sine_out, press_);
  pressed = 1;
}

void build_action::on_release() {
  if (!pressed) return;
  pressed = 0;
  // Cleared before anything else is decided, so a further tap does nothing until one of the paths
  // below has made the button active again.
  active = false;
  GameState& g = gs();
  build_details* p = panel();
  if (!p) return;
  if (buy_status_button == 1) {
    if (g.money_buildings >= pay_for_next_lvl) {
      upgrade_button(*this);
      schedule_badge_checks(game(), 5);
      // Active again when the panel's level animation ends.
      if (p->level >= max_building_level) destroy();
    } else {
      alarm[2] = 1;
    }
    return;
  }
  if (g.money_buildings >= pay_for_buy && check_conditions_bevor_buy(game(), p->map_needed_bldngs)) {
    buy_button(*this);
    schedule_badge_checks(game(), 5);
  }
  // Reached after a purchase as well as after a refusal, so both block the button for room_speed
  // frames.
  alarm[2] = game().room_speed();
}

void build_action::on_draw(Canvas& c) {
  Instance::on_draw(c);
  TextStyle st;
  st.font = Font::value;
  st.color = gg_settings::col_m_lila;
  st.scale = xscale;
  st.align = Align::left;
  const std::string price = number_text(buy_status_button == 1 ? pay_for_next_lvl : pay_for_buy);
  const double w = c.text_width(price, Font::value, xscale);
  // Price and symbol are centred as one block. At scale 1 a price 100 wide gives 164 in total, so
  // the text starts at x - 62 and the symbol's middle lies at x + 76.
  const double sym = 64 * xscale;
  // The price sits right of the button's icon, with the building-money symbol after it.
  const double left = x + 20 * xscale - (w + sym) / 2;
  c.text(price, left, y, st);
  c.sprite("money_building_small", 0, left + w + sym / 2 + 6 * xscale, y, xscale, xscale);
}

namespace {

buildings* caller_building(const build_action& self, const build_details& p) {
  return self.room().get<buildings>(p.caller_id);
}

}  // namespace

// Relies on on_release having compared the balance with the price; nothing is checked again here.
void upgrade_button(build_action& self) {
  build_details* p = self.panel();
  if (!p) return;
  Game& game = self.game();
  GameState& g = game.gs;
  const int type = p->build_type;
  g.money_buildings -= self.pay_for_next_lvl;

  p->start_level_animation();
  const int new_level = p->level + 1;
  p->level = new_level;
  // Has to come before money_per_min_next is replaced. Going from level 3 to 4, the rate announced
  // for 4 becomes current and the rate for 5 is fetched.
  p->money_per_min = p->money_per_min_next;
  p->next_level = new_level + 1;
  p->money_per_min_next = money_per_min_with_lvl(type, new_level + 1);

  if (buildings* b = caller_building(self, *p)) {
    b->level = new_level;
    b->money_per_min = p->money_per_min;
  }
  // The price still belongs to the level just bought; timer 0 reads it again for the new
  // next_level.
  self.alarm[0] = 1;

  // Level key "lvl_b" + (type + 1), check key "Ckecklvl" + (type + 1), level word of that building.
  save_building_upgrade(game, building_level_key(type), new_level, level_check_key(type),
                        building_level_word(game, type));
  saveUser(game);
}

// Like upgrade_button, it leaves the balance check to the caller.
void buy_button(build_action& self) {
  build_details* p = self.panel();
  if (!p) return;
  Game& game = self.game();
  GameState& g = game.gs;
  const int type = p->build_type;
  g.money_buildings -= self.pay_for_buy;

  p->level = 1;
  p->buyed = 1;
  p->money_per_min = p->not_buyed_money_per_min;
  p->next_level = 2;
  p->money_per_min_next = money_per_min_with_lvl(type, 2);
  game.platform.attribution().track_custom_event("NewBuilding", get_bname_show(g, p->name), 1);
  p->start_level_animation();

  // From here on the same button upgrades, and its next release takes the other branch.
  self.buy_status_button = 1;

  if (buildings* b = caller_building(self, *p)) {
    b->set_owned();
    b->money_per_min = p->not_buyed_money_per_min;
    b->timer_count = 0;
    b->diff_show = 0;
    // The payout interval in frames: 10 minutes at a room speed of 60 give 10 * 60 * 60 = 36000.
    b->counter_payout = static_cast<double>(b->minutes_for_money) * 60 * game.room_speed();
    b->alarm[1] = -1;
    b->alarm[0] = 1;
  }
  save_last_payout(game, type);
  if (goto_wheel* w = game.room.find<goto_wheel>()) w->new_btype = type;

  self.alarm[0] = 1;

  // Flag key "3".."11", check key "CkeckBuildings" + (type + 1); the level key already holds 1.
  save_building_buy(game, building_flag_key(type), building_check_key(type), building_flag_word(game, type));
  saveUser(game);
}

}  // namespace wt
