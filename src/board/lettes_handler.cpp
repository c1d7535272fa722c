/*
 * Ends a run of spaced flips when timer 0 fires.
 */
#include "board/lettes_handler.h"

namespace wt {

void lettes_handler::on_alarm(int k) {
  if (k == 0) alarm_count = 1;
}

}  // namespace wt
