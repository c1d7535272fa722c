#include "app/round_objects.h"

#include "board/tile_scheduler.h"
#include "core/game.h"

namespace wt {

void create_round_objects(Game& game) {
  // The wheel moves the solve and vowel buttons when it is created, so they come before it.
  game.room.create<tile_scheduler>(0, 0);
}

}  // namespace wt
