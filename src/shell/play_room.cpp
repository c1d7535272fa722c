#include "shell/play_room.h"

namespace wt {

void play_room::on_create() {
  kat.clear();
  kat_spez.clear();
}

void play_room::on_draw(Canvas&) {}

}  // namespace wt
