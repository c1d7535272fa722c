/*
 * Runs the characters on a street: they walk, turn at random, wrap round the screen edges and
 * pause now and then, throwing coins if they stand at an owned building. on_step moves them and
 * reports finished animation loops to loop_completed, which either arms another walk cycle or
 * starts a pause. During a pause idle_active holds on_step still and the standing timer alone
 * keeps things going until it returns to the walk animation.
 */
#include "city/walker.h"

#include "city/building.h"
#include "city/thrown_coin.h"
#include "core/game.h"
#include "core/depths.h"

namespace wt {

namespace {

walker_kind random_kind(Game& g) { return static_cast<walker_kind>(g.irandom(walker_kind_count - 1)); }

// The type is used as the index into city_buildings, so that list must stay in type order. A type
// outside it counts as not owned.
bool owned_type(Game& g, int type) {
  const auto& list = g.state.city_buildings;
  if (type < 0 || static_cast<std::size_t>(type) >= list.size()) return false;
  const building* b = g.room.get<building>(list[type]);
  return b && b->owned;
}

}  // namespace

void walker::on_create() {
  depth = city_depth::walker;
  movespeed = walk_speed;
  forward = game().irandom(1) == 1;
  draw_turn_delay();
  player = SkeletonPlayer(look_of(kind).skeleton);
  timer(walker_timer::walk_cycle) = 1;
}

void walker::draw_turn_delay() {
  const int fr = game().frame_rate();
  // At 60 frames a second this gives 180 to 360 steps, three to six seconds of walking before a
  // turn.
  random_counter = 3 * fr + game().irandom(3 * fr);
}

double walker::layered_depth() const {
  Game& g = game();
  // Ownership can change while a walker is about, so the depth is worked out again for each walk
  // cycle and each draw.
  if (row == 2 && owned_type(g, 5)) return city_depth::bahnhof_owned - 1;
  if (row == 3 && owned_type(g, 8)) return city_depth::friseur_owned - 1;
  return city_depth::walker;
}

double walker::top() const { return y - look_of(kind).top; }

void walker::on_step() {
  if (!idle_active) {
    x += forward ? movespeed : -movespeed;
    if (walk_counter == random_counter) {
      walk_counter = 0;
      draw_turn_delay();
      forward = !forward;
    } else {
      ++walk_counter;
    }
    wrap();
    // wrap() may have replaced this walker; a destroyed one must not go on to arm timers.
    if (destroyed()) return;
    if (player.step() > 0) loop_completed();
  }
}

void walker::wrap() {
  const double w = game().room_width;
  bool wrapped = false;
  if (x > w + wrap_margin) x = -wrap_margin, wrapped = true;
  else if (x < -wrap_margin) x = w + wrap_margin, wrapped = true;
  if (!wrapped || game().irandom(1) == 0) return;
  // Someone else comes round the corner: a new character takes this one's place.
  room().create<walker>(x, y, random_kind(game()), row);
  destroy();
}

void walker::loop_completed() {
  // After a pause, loops_before_stop loops are counted and the next one to finish starts a new
  // pause.
  if (idle_counter >= loops_before_stop) {
    idle_counter = 0;
    movespeed = 0;
    player.set_animation(player.animation());
    timer(walker_timer::standing) = 1;
  } else if (!idle_active) {
    ++idle_counter;
    movespeed = walk_speed;
    timer(walker_timer::walk_cycle) = 1;
  }
}

void walker::on_alarm(int k) {
  Game& g = game();
  if (static_cast<walker_timer>(k) == walker_timer::walk_cycle) {
    const walker_look& look = look_of(kind);
    player.set_animation(look.walks[look.walks.size() > 1 ? g.irandom(static_cast<int>(look.walks.size()) - 1) : 0]);
    showing_idle = false;
    depth = layered_depth();
  } else if (static_cast<walker_timer>(k) == walker_timer::standing) {
    showing_idle = true;
    // show_money stays set until the pause ends, so a pause brings at most one throw.
    if (!show_money) {
      const building* b = room().instance_at<building>(x, y - building_probe);
      if (b && b->owned) {
        show_money = true;
        timer(walker_timer::coin_throw) = 1;
      }
    }
    // The standing timer re-arms itself with 1 and counts its own firings; at 60 frames a second
    // the pause ends once 120 have been counted.
    if (idle_counter_alarm >= 2 * g.frame_rate()) {
      idle_counter_alarm = 0;
      idle_active = false;
      show_money = false;
      timer(walker_timer::walk_cycle) = 1;
    } else {
      ++idle_counter_alarm;
      idle_active = true;
      timer(walker_timer::standing) = 1;
    }
  } else if (static_cast<walker_timer>(k) == walker_timer::coin_throw) {
    throw_coins();
  }
}

std::vector<int> coin_paths_for_draw(int d) {
  // Draws 1 to 4 throw a single coin on path 3, 2, 1 or 0; 5 and 6 throw a pair. A single coin
  // thus comes up four times in six.
  if (d >= 1 && d <= 4) return {4 - d};
  if (d == 5) return {1, 0};
  return {2, 3};
}

void walker::throw_coins() {
  const int d = 1 + game().irandom(5);
  for (int path : coin_paths_for_draw(d)) room().create<thrown_coin>(x, top(), path).depth = depth;
}

void walker::on_draw(Canvas& c) {
  depth = layered_depth();
  const double mirror = forward ? -1 : 1;
  if (showing_idle) c.sprite(look_of(kind).idle_sprite, 0, x, y, mirror, 1, 0, alpha);
  else player.draw(c, x, y, mirror, 1, 0, alpha);
}

void prepare_walker_art(Canvas& c) {
  PreparingCanvas preparing(c);
  Canvas& ahead = preparing;
  for (int k = 0; k < walker_kind_count; ++k) {
    const walker_look& look = look_of(static_cast<walker_kind>(k));
    SkeletonPlayer pose(look.skeleton);
    // Only the first walk animation is posed; the others share its skeleton.
    if (!look.walks.empty()) pose.set_animation(look.walks[0]);
    pose.draw(ahead, 0, 0);
    ahead.sprite(look.idle_sprite, 0, 0, 0);
  }
}

void spawn_walkers(Game& game, double street_x, double street_y, double origin_offset, int row) {
  const int n = 1 + game.irandom(2);
  for (int i = 0; i < n; ++i) {
    // With an offset of 670 the start lies between 335 left and 335 right of street_x.
    double x = street_x - origin_offset / 2 + game.random(origin_offset);
    if (game.irandom(1) == 1) x = -x;  // starts off screen; the wrap brings it in
    game.room.create<walker>(x, street_y + 75, random_kind(game), row);
  }
}

}  // namespace wt
