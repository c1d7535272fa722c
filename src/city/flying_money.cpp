#include "city/flying_money.h"

#include "core/music.h"

#include <cmath>

#include "city/money_spark.h"
#include "city/wheel_button.h"
#include "city/wheel_money_display.h"
#include "core/game_settings.h"
#include "core/depths.h"
#include "engine/effects.h"
#include "engine/portable_geometry.h"
#include "core/layout.h"

namespace wt {

namespace {
// Where the four sparks fan out to, from the coin's start.
constexpr double spark_goals[4][2] = {{-200, 0}, {-200, -50}, {-200, -150}, {0, -200}};
constexpr Color sparkle_white{255, 255, 255}, sparkle_gold{255, 214, 80};
// A coin that somehow never passes its target still lands after this many frames.
constexpr int longest_flight = 600;
}  // namespace

void sparkle_burst(Game& game, double x, double y, double depth) {
  BurstStyle style;  // 33 particles, steps in [-4, 4], opacity 0.5..1, scale 0.2..0.7, fading 0.01
  // The platform's own twinkle: turned copies of an art image would pile up for every angle
  // and size the spinning particles take (three coins at 1080 x 1920: 131 MB peak against 79 MB).
  style.sprite = std::string(fx_spark);
  style.color = sparkle_white;
  style.color2 = sparkle_gold;
  effects(game, depth).burst(x, y, style);
}

void flying_money::on_create() {
  sprite = "flying_money";
  depth = city_depth::flying_money;
  xscale = yscale = 1;
  if (const wheel_money_display* d = room().find<wheel_money_display>()) {
    target_x = d->x + 20;
    target_y = d->y + target_below_display;
  } else {
    target_x = game().room_width - 200;
    target_y = usable_bottom(game()) - 80;
  }
  for (const auto& g : spark_goals) sparks.push_back(room().create<money_spark>(x, y, g[0], g[1]).id());
}

void flying_money::on_step() {
  if (!flying) {
    xscale = yscale = xscale + grow_step;
    if (xscale <= grown_scale) return;
    // Grown: off in a straight line, and the sparks follow towards the display.
    flying = true;
    const double ddx = target_x - x, ddy = target_y - y, d = portable_hypot(ddx, ddy);
    dx_ = d > 0 ? ddx / d * speed : 0;
    dy_ = d > 0 ? ddy / d * speed : speed;
    const wheel_money_display* display = room().find<wheel_money_display>();
    for (InstanceId id : sparks)
      if (money_spark* s = room().get<money_spark>(id)) {
        s->homing = true;
        s->display_x = display ? display->x : target_x;
        s->display_y = display ? display->y : target_y;
      }
  }
  x += dx_;
  y += dy_;
  angle -= turn_per_frame;
  ++flight_frames;
  if (flight_frames % sparkle_every == 0) sparkle_burst(game(), x, y, depth + 0.5);
  if (!popped && target_y - y <= pop_distance) {
    popped = true;
    if (wheel_money_display* d = room().find<wheel_money_display>()) d->pop();
  }
  if (y > target_y || flight_frames > longest_flight) {
    if (wheel_button* b = room().find<wheel_button>()) b->money_to_count_in += money;
    // The chink of the coin landing, as a tile that pays on the board.
    play_effect(game(), SoundId::coin_flip);
    destroy();
  }
}

}  // namespace wt
