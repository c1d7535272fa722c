#include "shell/calc_time.h"

#include "city/buildings.h"
#include "platform/game.h"
#include "words/word_select.h"

namespace wt {

void calc_time::on_step() {
  Platform& p = game().platform;
  if (p.os_paused()) {
    // Written once when the pause begins: nothing can change the lists while paused.
    if (go_to_pause == 0) {
      go_to_pause = 1;
      save_search_word_lists(game());
    }
    return;
  }
  if (go_to_pause == 1) {
    go_to_pause = 0;
    p.attribution().on_started_session();
    game().log("PauseEnd");
    reload_search_word_list(game());
    // Buildings recount the time away from their stamps; one with a payout waiting keeps it.
    for (buildings* b : room().all<buildings>()) {
      if (b->payout != 0) continue;
      b->alarm[1] = 1;
      b->alarm[0] = 2;
    }
  }
}

}  // namespace wt
