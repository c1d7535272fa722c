/*
 * Draws the button sprite with a label and a currency symbol, and adds `amount` to the matching
 * balance in the game state on each tap.
 */
#include "app/dev_money_button.h"

#include "app/pause_popup.h"
#include "core/game.h"
#include "core/palette.h"
#include "core/depths.h"

namespace wt {

void dev_money_button::start(const char* symbol) {
  sprite = "dev_button";
  depth = city_depth::pause_controls;
  symbol_ = symbol;
}

void dev_money_button::on_draw(Canvas& c) {
  Instance::on_draw(c);
  TextStyle t;
  // The label is fixed text and does not follow `amount`.
  t.color = palette::menu_purple;
  c.text("+500", x - 30, y, t);
  c.sprite(symbol_, 0, x + 85, y);
}

void dev_wheel_money_button::on_tap() { state().wheel_money += amount; }

void dev_building_money_button::on_tap() { state().building_money += amount; }

}  // namespace wt
