/*
 * Raises the wheel's level when building levels add up to the right sum, and shows the popup that
 * announces it. The check compares the owned total with the next threshold; on a match it stores
 * the new level, reprices the round and creates the blocker and the popup. The popup reads the new
 * price back from the wheel button, so repricing has to come first. One scale, eased from zero,
 * then drives the card, its texts and the OK button.
 */
#include "city/wheel_level_up.h"

#include "core/music.h"

#include <cmath>

#include "city/building.h"
#include "city/level_up_blocker.h"
#include "city/level_up_ok_button.h"
#include "city/wheel_button.h"
#include "core/game_settings.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "engine/text_util.h"

namespace wt {

namespace {
constexpr double title_dy = -200, subtitle_dy = -75, price_dy = 25;
constexpr double ok_below_centre = 165;  // at scale 1 of the card's own size
constexpr double symbol_gap = 10, symbol_size = 56;
}  // namespace

// Rounds up to a multiple of 5: level 2 gives 7.5 / 5 = 1.5, so 2 * 5 = 10. Whole results keep the
// exact comparison with the integer total reliable.
double wheel_level_threshold(double level) { return std::ceil((4.1 * std::pow(level, 1.5) - 4.1) / 5) * 5; }

int owned_level_total(const Game& game) {
  int total = 0;
  for (InstanceId id : game.state.city_buildings)
    if (const building* b = game.room.get<building>(id); b && b->owned) total += b->level;
  return total;
}

bool check_wheel_level_up(Game& game) {
  GameState& g = game.state;
  // Only exactly at the threshold: a total already past it (an edited save) never raises it.
  const double remainder = wheel_level_threshold(g.wheel_level + 1) - owned_level_total(game);
  if (remainder != 0) return false;
  g.wheel_level += 1;
  set_round_price(game, g.wheel_level);
  game.settings_object().timer(game_settings_timer::set_vowel_price) = 1;
  play_effect(game, SoundId::award);
  const double w = game.room_width, h = game.room_height;
  game.room.create<level_up_blocker>(w / 2, h / 2);
  game.room.create<wheel_level_popup>(w / 2, h / 2);
  return true;
}

void wheel_level_popup::on_create() {
  sprite = "level_up_popup";
  depth = city_depth::level_up_popup;
  xscale = yscale = 0;
  // The scale is still zero here, so the button starts at the card's centre; on_step moves it down
  // to 330 units below.
  ok_button = room().create<level_up_ok_button>(x, ok_y(), id()).id();
  if (const wheel_button* b = room().find<wheel_button>()) new_price = b->value;
  price_line = text_for(state(), "WheelUp3") + " " + number_text(new_price);
}

double wheel_level_popup::ok_y() const { return y + ok_below_centre * xscale; }

void wheel_level_popup::on_step() {
  rays_angle += 1;
  // Growth starts on the frame after the one that opened the popup.
  if (!opened_frame_passed_) {
    opened_frame_passed_ = true;
    return;
  }
  // Tested before the step is added, so the last step takes easing just past 1; after that only
  // the rays turn.
  if (easing > 1) return;
  easing += grow_step;
  xscale = yscale = full_scale * ease(ease_bounce_out, easing);
  if (level_up_ok_button* ok = room().get<level_up_ok_button>(ok_button)) {
    ok->xscale = ok->yscale = xscale / 2;
    ok->y = ok_y();
  }
}

void wheel_level_popup::on_draw(Canvas& c) {
  if (xscale <= 0) return;
  const GameState& g = state();
  Instance::on_draw(c);
  c.sprite("level_up_rays", 0, x, y, xscale, yscale, rays_angle);
  const double s = xscale / 2;  // texts at half the card's scale: full size once grown
  TextStyle title;
  title.font = Font::heading;
  title.color = palette::menu_purple;
  title.scale = s;
  c.text(text_for(g, "WheelUp1"), x, y + title_dy * s, title);
  TextStyle body;
  body.font = Font::body;
  body.color = palette::menu_pink;
  body.scale = s;
  c.text(text_for(g, "WheelUp2"), x, y + subtitle_dy * s, body);
  // The price line and the wheel-money symbol after it, centred together.
  const double w = c.text_width(price_line, Font::body, s);
  const double total = w + (symbol_gap + symbol_size) * s;
  const double left = x - total / 2;
  body.align = Align::left;
  c.text(price_line, left, y + price_dy * s, body);
  c.sprite("money_wheel_small", 0, left + w + (symbol_gap + symbol_size / 2) * s, y + price_dy * s, s, s);
}

}  // namespace wt
