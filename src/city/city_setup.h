#pragma once

namespace wt {

class Game;

// The city screen's two set-up steps. create_footer: the footer (wheel button and the two
// money displays). create_buildings: the twelve buildings from saved_buildings, in their grid and
// in city_buildings, and the four streets. Call create_footer first: buildings read nothing
// from it at creation, but the round price is written into the wheel button before them.
void create_footer(Game& game);
void create_buildings(Game& game);

// Sets every city building's badge check to fire after `frames` frames (1 = next frame).
void schedule_badge_checks(Game& game, int frames);

// Slot of building type `type` (column type mod 3, row type div 3).
struct SlotPos {
  double x = 0, y = 0;
};
SlotPos building_slot(const Game& game, int type);

}  // namespace wt
