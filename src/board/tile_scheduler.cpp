/*
 * Ends a spaced run: the next tile again waits one frame.
 */
#include "board/tile_scheduler.h"

namespace wt {

void tile_scheduler::on_alarm(int k) {
  if (static_cast<tile_scheduler_timer>(k) == tile_scheduler_timer::quiet_delay_reset) next_delay = 1;
}

}  // namespace wt
