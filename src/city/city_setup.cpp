#include "city/city_setup.h"

#include <algorithm>
#include <string>

#include "city/building.h"
#include "city/catalogue.h"
#include "city/wheel_button.h"
#include "city/building_money_display.h"
#include "city/wheel_money_display.h"
#include "city/street.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "core/layout.h"

namespace wt {

namespace {

// The grid's origin from the Zoo's image; fixed sizes if the manifest lacks it.
SlotPos grid_origin(const Game& game) {
  double w = 420, h = 400;
  if (const SpriteInfo* s = game.sprites.find(building_sprite(0))) w = s->width, h = s->height;
  // Centred in what the covered edges leave of the screen.
  return {w / 2 - 50, (usable_top(game) + usable_bottom(game)) / 2 - 1.6 * h};
}

// Level keys count from 1, so type 0 reads "lvl_b1". A missing or unreadable entry gives 1; "35"
// gives 20 and "0" gives 1.
int map_level(const GameState& state, int type) {
  auto it = state.saved_buildings.find("lvl_b" + std::to_string(type + 1));
  double v = 1;
  if (it == state.saved_buildings.end() || !parse_number(it->second, v)) return 1;
  // Clamped before the conversion: a huge number from a hand-edited save is still a level.
  return static_cast<int>(std::clamp(v, 1.0, static_cast<double>(max_building_level)));
}

}  // namespace

// Type 7 lands in column 1, row 2, so 475 right of the origin and 800 below it.
SlotPos building_slot(const Game& game, int type) {
  static constexpr double col_dx[3] = {0, 475, 975};
  const SlotPos o = grid_origin(game);
  return {o.x + col_dx[type % 3], o.y + 400.0 * (type / 3)};
}

// The id list is emptied first, so that it holds just this screen's buildings, in type order.
// Ownership keys count from 0, unlike the level keys, and a saved level is read only for an owned
// building.
void create_buildings(Game& game) {
  GameState& state = game.state;
  state.city_buildings.clear();
  for (int i = 0; i < building_count; ++i) {
    auto it = state.saved_buildings.find(std::to_string(i));
    const bool owned = it != state.saved_buildings.end() && it->second == "1";
    const int level = owned ? map_level(state, i) : 1;
    const SlotPos p = building_slot(game, i);
    building& b = game.room.create<building>(p.x, p.y, i, owned, level);
    state.city_buildings.push_back(b.id());
  }
  schedule_badge_checks(game, 1);
  const SlotPos o = grid_origin(game);
  static constexpr int variants[4] = {0, 1, 2, 0};
  for (int r = 0; r < 4; ++r) game.room.create<street>(o.x + 510, o.y + 400.0 * r, r + 1, variants[r]);
}

void create_footer(Game& game) {
  // On the screen's usable bottom; the footer's bar reaches down under a covered edge.
  const double w = game.room_width, h = usable_bottom(game);
  game.room.create<wheel_button>(w / 2, h - 113.5);
  game.room.create<building_money_display>(w / 2 - 498, h - 96.5);
  game.room.create<wheel_money_display>(w / 2 + 498, h - 96.5);
}

void schedule_badge_checks(Game& game, int frames) {
  for (InstanceId id : game.state.city_buildings)
    if (building* b = game.room.get<building>(id)) b->timer(building_timer::check_badge) = frames;
}

}  // namespace wt
