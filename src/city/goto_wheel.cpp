#include "city/goto_wheel.h"

#include <algorithm>
#include <vector>

#include "city/buildings.h"
#include "city/detail_click_blocker.h"
#include "platform/easing.h"
#include "platform/game.h"
#include "platform/text_util.h"
#include "shell/gg_settings.h"
#include "shell/lang.h"
#include "storage/save_file.h"

namespace wt {

void goto_wheel::on_create() {
  sprite = "wheel_button";
  depth = button_depth;
  xscale = yscale = creation_scale;
}

void goto_wheel::count_up() {
  double& p = money_happy_wheel_show;
  if (p <= 0) return;
  const double step = std::min(p, p <= 20 ? 1.0 : p <= 100 ? 10.0 : p <= 1000 ? 100.0 : 1000.0);
  p -= step;
  gs().money_happy_wheel_show += step;
}

void goto_wheel::on_step() {
  if (rising_) {
    pulse_ += 0.0025;
    if (pulse_ >= 1) rising_ = false;
  } else {
    pulse_ -= 0.0025;
    if (pulse_ <= 0.85) rising_ = true;
  }
  xscale = yscale = creation_scale * ease(ease_sine_inout, pulse_);
  count_up();
}

void goto_wheel::on_tap() {
  image_index = 1;
  if (gs().money_happy_wheel - value < 0) return;
  pressed = 1;
}

void goto_wheel::on_release() {
  image_index = 0;
  // Releases reach every object under the finger, past the dimming layer: while a detail panel
  // is open the city must not react, so an armed button waits for a release after it closes.
  if (room().exists<detail_click_blocker>()) return;
  if (!pressed) return;
  pressed = 0;
  GameState& g = gs();
  if (g.money_happy_wheel - value < 0) return;
  g.money_happy_wheel -= value;
  g.money_happy_wheel_show = g.money_happy_wheel;
  money_happy_wheel_show = 0;  // the display has jumped; nothing is left to count in
  g.money_buildings_tmp = 0;
  int type = new_btype;
  if (type != -1)
    new_btype = -1;
  else
    type = get_buid_buildings(game());
  if (type < 0) type = 0;  // a city without an owned building still plays the Zoo's theme
  if (gg_settings* s = room().find<gg_settings>()) s->btype = type;
  saveUser(game());
  g.building_inst.clear();
  game().goto_screen(Screen::play);
}

void goto_wheel::on_global_release(double px, double py) {
  // Lifted elsewhere: the button looks up again but stays armed for a later release over it.
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void goto_wheel::on_draw(Canvas& c) {
  c.sprite("footer_bar", 0, x, y, creation_scale, creation_scale);
  Instance::on_draw(c);
  TextStyle st;
  st.font = Font::body;
  st.color = gg_settings::col_m_lila;
  st.scale = xscale / 2;
  const std::string label = lang(gs(), "grad") + " " + number_text(value);
  const double w = c.text_width(label, Font::body, st.scale);
  const double sym = 56 * st.scale;
  const double left = x - (w + sym + 8 * st.scale) / 2;
  st.align = Align::left;
  c.text(label, left, y, st);
  c.sprite("money_wheel_small", 0, left + w + 8 * st.scale + sym / 2, y, st.scale, st.scale);
}

int get_buid_buildings(Game& game) {
  std::vector<int> owned;
  for (InstanceId id : game.gs.building_inst)
    if (const buildings* b = game.room.get<buildings>(id); b && b->buyed) owned.push_back(b->building_type);
  if (owned.empty()) return -1;
  const int n = static_cast<int>(owned.size());
  return owned[static_cast<std::size_t>(game.irandom(n - 1))];
}

}  // namespace wt
