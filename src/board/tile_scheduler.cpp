/*
 * Returns the flip delay to one frame on timer 0.
 */
#include "board/tile_scheduler.h"

namespace wt {

void tile_scheduler::on_alarm(int k) {
  if (k == 0) next_delay = 1;
}

}  // namespace wt
