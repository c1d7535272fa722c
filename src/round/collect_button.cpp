/*
 * Shows the pay on the result panel and starts its collection. On a win the release creates the
 * count-up, which lowers this button's sum_total frame by frame, while the next_coin timer keeps
 * throwing coins until that sum reaches 0. The count-up then destroys the button, and on_destroy
 * clears away the panel, balloons and blocker. On a loss the release only sets the panel leaving.
 */
#include "round/collect_button.h"

#include "core/music.h"

#include "core/game.h"
#include "core/game_settings.h"
#include "core/palette.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "engine/text_util.h"
#include "round/building_money_count.h"
#include "round/celebration.h"
#include "round/flying_coin.h"
#include "round/result_panel.h"
#include "round/round_end.h"

namespace wt {

void collect_button::on_create() {
  sprite = "collect_button";
  depth = wheel_screen_depth::collect_button;
  xscale = yscale = 0;
  // The panel holds the round as judged and what was paid for it.
  const result_panel* panel = room().find<result_panel>();
  // Without a win or a panel the sums stay 0, and a count-up started from them would finish on its
  // first step.
  if (win && panel) {
    bonus_sum = moves_bonus(panel->moves_left, panel->wheel_level);
    sum_total = panel->paid;
    money_before = panel->money_before;
  }
}

void collect_button::on_step() {
  if (easing < 1) {
    easing = std::min(1.0, easing + 0.02);
    xscale = yscale = ease(ease_elastic_out, easing);
  }
}

void collect_button::on_release() {
  // A second release would create another count-up draining the same sum.
  if (acted) return;
  acted = true;
  image_index = 1;
  if (win) {
    const CountUpPlace p = count_up_place(game());
    building_money_count& c = room().create<building_money_count>(p.x, p.y);
    // These are set after creation because the count-up's on_create has filled money from the
    // state, which already holds the pay.
    c.sum_total = sum_total;
    c.money = money_before;
    c.win = win;
    c.button = id();
    count_up = c.id();
    timer(collect_button_timer::next_coin) = 1;
  } else if (result_panel* panel = room().find<result_panel>()) {
    panel->start_leaving();
  }
}

void collect_button::on_alarm(int k) {
  if (static_cast<collect_button_timer>(k) != collect_button_timer::next_coin) return;
  const building_money_count* c = room().get<building_money_count>(count_up);
  // The shower ends here by not setting the timer again, once the count-up is gone or nothing is
  // left to count.
  if (!c || sum_total <= 0) return;
  flying_coin& coin = room().create<flying_coin>(x + coin_start_dx * xscale, y + coin_start_dy * yscale,
                                                 game().irandom(coin_path_count - 1));
  coin.target_x = c->x;
  coin.target_y = c->y;
  // Each coin clinks as it leaves, so collecting is heard as well as seen.
  play_effect(game(), SoundId::coin_flip);
  // About four coins a second; the lower bound of 1 keeps the timer running at frame rates below
  // 4.
  timer(collect_button_timer::next_coin) = std::max(1, game().frame_rate() / 4);
}

void collect_button::on_draw(Canvas& c) {
  c.sprite(sprite, static_cast<int>(image_index), x, y, xscale, yscale, angle);
  TextStyle st;
  st.font = Font::value;
  st.color = white;
  st.scale = xscale;
  st.angle = angle;
  st.effect = TextEffect::outline;
  st.effect_color = Color{40, 100, 30};
  st.effect_size = 5;
  const std::string figure = number_text(sum_total);
  const double tw = c.text_width(figure, Font::value, xscale), iw = 90 * xscale;
  st.align = Align::left;
  // Figure, gap and icon are centred as one group, then moved 20 to the right. At scale 1 with a
  // figure 100 wide the group is 204 wide, so it starts at x - 82 and the icon's middle is at x +
  // 77.
  const double left = x - (tw + iw + 14 * xscale) / 2 + 20 * xscale;
  c.text(figure, left, y, st);
  c.sprite("money_building", 0, left + tw + 14 * xscale + iw / 2, y, xscale, yscale, angle);
}

void collect_button::on_destroy() {
  for (result_panel* p : room().all<result_panel>()) p->destroy();
  for (balloon* b : room().all<balloon>()) b->destroy();
  for (result_blocker* b : room().all<result_blocker>()) b->destroy();
}

}  // namespace wt
