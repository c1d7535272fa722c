#include "city/wheel_button.h"

#include <algorithm>
#include <vector>

#include "city/building.h"
#include "city/panel_blocker.h"
#include "engine/easing.h"
#include "core/palette.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "core/game_settings.h"
#include "core/money_text.h"
#include "core/texts.h"
#include "storage/save_file.h"
#include "core/round_price.h"
#include "core/depths.h"
#include "core/layout.h"

namespace wt {

namespace {
// The label's margins inside the button face and the small symbol after the price, in the
// face's own units.
constexpr double label_padding = 48, symbol_size = 56, symbol_gap = 8;
constexpr int disabled_frame = 2;
constexpr Color footer_face{255, 244, 220};      // the footer bar's face
constexpr double footer_bar_half_height = 57.5;  // of its image
}  // namespace

void wheel_button::on_create() {
  sprite = "wheel_button";
  depth = city_depth::wheel_button;
  xscale = yscale = creation_scale;
}

void wheel_button::count_up() {
  double& p = money_to_count_in;
  if (p <= 0) return;
  const double step = std::min(p, p <= 20 ? 1.0 : p <= 100 ? 10.0 : p <= 1000 ? 100.0 : 1000.0);
  p -= step;
  state().wheel_money_shown += step;
}

void wheel_button::on_step() {
  if (rising_) {
    pulse_ += 0.0025;
    if (pulse_ >= 1) rising_ = false;
  } else {
    pulse_ -= 0.0025;
    if (pulse_ <= 0.85) rising_ = true;
  }
  xscale = yscale = creation_scale * ease(ease_sine_inout, pulse_);
  shake_.step();
  count_up();
}

bool wheel_button::can_act() const { return state().wheel_money - value >= 0; }

void wheel_button::on_tap() {
  image_index = 1;
  if (!can_act()) {
    shake_.start(*this);
    return;
  }
  pressed = 1;
}

void wheel_button::on_release() {
  image_index = 0;
  // Releases reach every object under the finger, past the dimming layer: while a detail panel
  // is open the city must not react, so an armed button waits for a release after it closes.
  if (room().exists<panel_blocker>()) return;
  if (!pressed) return;
  pressed = 0;
  GameState& g = state();
  if (g.wheel_money - value < 0) return;
  g.wheel_money -= value;
  g.wheel_money_shown = g.wheel_money;
  money_to_count_in = 0;  // the display has jumped; nothing is left to count in
  g.round_money = 0;
  int type = bought_type;
  if (type != -1) bought_type = -1;
  else type = random_owned_building(game());
  if (type < 0) type = 0;  // a city without an owned building still plays the Zoo's theme
  game().settings_object().round_building_type = type;
  // Saved by the wheel screen with the round's first snapshot, in one commit.
  g.city_buildings.clear();
  game().goto_screen(Screen::wheel);
}

void wheel_button::on_global_release(double px, double py) {
  // Lifted elsewhere: the button looks up again but stays armed for a later release over it.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void wheel_button::on_draw(Canvas& c) {
  // The bar spans the screen, the sides of a screen wider than the layout too; below a bar
  // raised over the covered bottom edge, its face runs on to the screen's edge.
  const auto [screen_left, screen_right] = screen_span(game());
  const double bar_top = y - footer_bar_half_height * creation_scale,
               bar_bottom = y + footer_bar_half_height * creation_scale;
  c.sprite_stretched("footer_bar", 0, screen_left, bar_top, screen_right - screen_left, bar_bottom - bar_top);
  if (bar_bottom < engine().room_height)
    c.rect(screen_left, bar_bottom - 4 * creation_scale, screen_right, engine().room_height, footer_face, 1);
  const bool enabled = can_act();
  const double bx = x + shake_.offset();
  c.sprite(sprite, enabled ? static_cast<int>(image_index) : disabled_frame, bx, y, xscale, yscale, angle, alpha,
           blend);
  TextStyle st;
  st.font = Font::body;
  st.color = enabled ? palette::menu_purple : disabled_text;
  st.scale = xscale / 2;
  st.align = Align::left;
  // The label, the price and the wheel-money symbol share the button's face; the price is
  // fitted at the button's full size, so the pulse never changes its form.
  const std::string lead = text_for(state(), "grad") + " ";
  const SpriteInfo* face = game().sprites.find(sprite);
  const double room = ((face ? face->width : 240) - label_padding) * creation_scale -
                      c.text_width(lead, Font::body, creation_scale / 2) -
                      (symbol_size + symbol_gap) * creation_scale / 2;
  const std::string label = lead + fitted_money_text(c, value, state().language, room, Font::body, creation_scale / 2);
  const double w = c.text_width(label, Font::body, st.scale);
  const double sym = symbol_size * st.scale, gap = symbol_gap * st.scale;
  const double left = bx - (w + sym + gap) / 2;
  c.text(label, left, y, st);
  c.sprite("money_wheel_small", 0, left + w + gap + sym / 2, y, st.scale, st.scale, 0,
           enabled ? 1 : disabled_symbol_alpha);
}

void set_round_price(Game& game, double level) {
  if (wheel_button* b = game.room.find<wheel_button>()) b->value = round_price_for_level(level);
}

int random_owned_building(Game& game) {
  std::vector<int> owned;
  for (InstanceId id : game.state.city_buildings)
    if (const building* b = game.room.get<building>(id); b && b->owned) owned.push_back(b->building_type);
  if (owned.empty()) return -1;
  const int n = static_cast<int>(owned.size());
  return owned[static_cast<std::size_t>(game.irandom(n - 1))];
}

}  // namespace wt
