#include "board/wheel_objects.h"

#include "board/lettes_handler.h"
#include "platform/game.h"

namespace wt {

void create_wheel_objects(Game& game) {
  // The wheel moves the solve and vowel buttons when it is created, so they come before it.
  game.room.create<lettes_handler>(0, 0);
}

}  // namespace wt
