#include "city/city_setup.h"

#include <algorithm>
#include <string>

#include "city/buildings.h"
#include "city/catalogue.h"
#include "city/goto_wheel.h"
#include "city/b_money_footer.h"
#include "city/w_money_footer.h"
#include "city/street.h"
#include "platform/game.h"
#include "platform/text_util.h"

namespace wt {

namespace {

// The grid's origin from the Zoo's image; fixed sizes if the manifest lacks it.
SlotPos grid_origin(const Game& game) {
  double w = 420, h = 400;
  if (const SpriteInfo* s = game.sprites.find(building_sprite(0))) w = s->width, h = s->height;
  return {w / 2 - 50, game.room_height / 2 - 1.6 * h};
}

int map_level(const GameState& gs, int type) {
  auto it = gs.buildings_map.find("lvl_b" + std::to_string(type + 1));
  double v = 1;
  if (it == gs.buildings_map.end() || !parse_number(it->second, v)) return 1;
  // Clamped before the conversion: a huge number from a hand-edited save is still a level.
  return static_cast<int>(std::clamp(v, 1.0, static_cast<double>(max_building_level)));
}

}  // namespace

SlotPos building_slot(const Game& game, int type) {
  static constexpr double col_dx[3] = {0, 475, 975};
  const SlotPos o = grid_origin(game);
  return {o.x + col_dx[type % 3], o.y + 400.0 * (type / 3)};
}

void create_buildings(Game& game) {
  GameState& gs = game.gs;
  gs.building_inst.clear();
  for (int i = 0; i < building_count; ++i) {
    auto it = gs.buildings_map.find(std::to_string(i));
    const bool owned = it != gs.buildings_map.end() && it->second == "1";
    const int level = owned ? map_level(gs, i) : 1;
    const SlotPos p = building_slot(game, i);
    buildings& b = game.room.create<buildings>(p.x, p.y, i, owned, level);
    gs.building_inst.push_back(b.id());
  }
  schedule_badge_checks(game, 1);
  const SlotPos o = grid_origin(game);
  static constexpr int variants[4] = {0, 1, 2, 0};
  for (int r = 0; r < 4; ++r) game.room.create<street>(o.x + 510, o.y + 400.0 * r, r + 1, variants[r]);
}

void create_goto_wheel(Game& game) {
  const double w = game.room_width, h = game.room_height;
  game.room.create<goto_wheel>(w / 2, h - 113.5);
  game.room.create<b_money_footer>(w / 2 - 498, h - 96.5);
  game.room.create<w_money_footer>(w / 2 + 498, h - 96.5);
}

void schedule_badge_checks(Game& game, int frames) {
  for (InstanceId id : game.gs.building_inst)
    if (buildings* b = game.room.get<buildings>(id)) b->alarm[3] = frames;
}

}  // namespace wt
