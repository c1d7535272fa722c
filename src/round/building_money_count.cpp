/*
 * Runs the pay out of the collect button's figure and into the displayed building money, then ends
 * the round. A step takes the same amount from its own sum_total and the button's and adds it to
 * money, so the two figures on screen stay in balance. Once either sum is used up or the button is
 * gone, a timer of one second starts, and its alarm removes the button and calls end_round.
 */
#include "round/building_money_count.h"

#include <algorithm>

#include "core/game.h"
#include "core/game_settings.h"
#include "core/palette.h"
#include "core/depths.h"
#include "engine/text_util.h"
#include "round/collect_button.h"
#include "round/round_end.h"
#include "core/layout.h"

namespace wt {

double count_up_step(double left) {
  // From 1234 the steps are 100 down to 934, 10 down to 94, 5 down to 9, then 1 down to 0.
  const double step = left <= 10 ? 1 : left <= 100 ? 5 : left <= 1000 ? 10 : left < 5000 ? 100 : 500;
  return std::min(step, left);
}

CountUpPlace count_up_place(const Game& game) {
  // The city stores its footer's height at every entry; a wheel screen that never saw the
  // city (a test, a tool) takes the footer's usual place.
  double footer = usable_bottom(game) - 113.5;
  if (const game_settings& s = game.settings_object(); s.footer_y > 0) footer = s.footer_y;
  return {game.room_width / 2 - 498, footer + 17};
}

void building_money_count::on_create() {
  // The collect button overwrites money right after creation, because the state already includes
  // the pay by then.
  depth = wheel_screen_depth::count_up;
  money = state().building_money;
}

void building_money_count::on_step() {
  if (finished) return;
  collect_button* b = room().get<collect_button>(button);
  if (b && b->sum_total > 0 && sum_total > 0) {
    const double step = count_up_step(sum_total);
    money += step;
    sum_total -= step;
    b->sum_total -= step;
    return;
  }
  finished = true;
  timer(building_money_count_timer::end_round) = game().frame_rate();
}

void building_money_count::on_alarm(int k) {
  if (static_cast<building_money_count_timer>(k) != building_money_count_timer::end_round) return;
  if (Instance* b = room().get(button)) b->destroy();
  end_round(game(), win);
  destroy();
}

void building_money_count::on_draw(Canvas& c) {
  c.sprite("footer_plate", 0, x + 40, y, 1, 1);
  c.sprite("money_building", 0, x - 130, y, 1, 1);
  TextStyle st;
  st.font = Font::value;
  st.align = Align::left;
  st.color = palette::menu_orange;
  st.effect = TextEffect::outline;
  st.effect_color = white;
  st.effect_size = 5;
  c.text(number_text(money), x - 70, y, st);
}

}  // namespace wt
