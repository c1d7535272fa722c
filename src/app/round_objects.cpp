#include "app/round_objects.h"

#include "board/tile_scheduler.h"
#include "core/game.h"
#include "wheel/wheel.h"

namespace wt {

namespace {

// How the wheel reaches the round's other objects. Each seam is filled in here once the object
// it leads to exists; until then the wheel's own stand-ins apply (see wheel_links.h).
wheel_links round_wheel_links() {
  wheel_links l;
  return l;
}

}  // namespace

void create_round_objects(Game& game) {
  // The wheel moves the solve and vowel buttons when it is created, so they come before it.
  game.room.create<wheel>(game.room_width / 2, game.room_height / 2, round_wheel_links());
  auto& scheduler = game.room.create<tile_scheduler>(0, 0);
  // Tiles pay the amount of the wheel's last stop; nothing while it shows none (-1, -2, 0).
  scheduler.wheel_amount = [](Game& g) {
    const wheel* w = g.room.find<wheel>();
    return w && w->amount > 0 ? w->amount : 0.0;
  };
}

}  // namespace wt
