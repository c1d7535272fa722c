#pragma once
#include <vector>
#include "city/walker_kinds.h"
#include "core/game_object.h"

namespace wt {

// A character strolling along one street. It walks at 2 units a frame, turns around after a
// random 3 to 6 seconds, wraps at the screen edges (where it may be replaced by a new random
// character), and after eleven walk loops stands still for two seconds; standing in front of
// an owned building it throws a coin or two, once per stop. It carries no money.
enum class walker_timer {
  walk_cycle = 0,  // sets the walk animation
  standing = 1,    // one frame of a stop
  coin_throw = 2,
};

class walker final : public GameObject {
  WT_KIND(walker)
 public:
  walker(walker_kind k, int street_row) : kind(k), row(street_row) {}

  walker_kind kind;
  int row = 1;
  double movespeed = 2;
  bool forward = false;  // moving right (the art is mirrored), else left
  int walk_counter = 0, random_counter = 0;
  int idle_counter = 0;  // walk loops completed since the last stop
  bool idle_active = false;
  int idle_counter_alarm = 0;  // frames stood so far
  bool show_money = false;     // coins already thrown during this stop
  bool showing_idle = false;
  SkeletonPlayer player;

  static constexpr double walk_speed = 2;
  static constexpr double wrap_margin = 75;
  static constexpr int loops_before_stop = 10;   // counted from 0: the eleventh loop stops
  static constexpr double building_probe = 100;  // the point above the position that is tested

  // The street's depth rule: in front of an owned Bahnhof (row 2) or Friseur (row 3).
  double layered_depth() const;
  double top() const;  // the top of the image, where coins start

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;

 private:
  void draw_turn_delay();
  void loop_completed();
  void throw_coins();
  void wrap();
};

// A street's first characters: 1 to 3 at random places, some of them left of the screen.
// Names every kind's parts and standing image to `c` as art to make ahead (see
// Canvas::prepare_sprite): walkers come onto the streets a few frames into the city.
void prepare_walker_art(Canvas& c);
void spawn_walkers(Game& game, double street_x, double street_y, double origin_offset, int row);

// The coin paths a stop throws for a draw d of 1..6: one coin on path 3, 2, 1 or 0 for 1..4,
// paths 1 and 0 for 5, paths 2 and 3 for 6.
std::vector<int> coin_paths_for_draw(int d);

}  // namespace wt
