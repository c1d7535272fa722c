#include "app/pause_watcher.h"

#include "city/building.h"
#include "core/game.h"
#include "round/round_keeper.h"
#include "words/word_select.h"

namespace wt {

void pause_watcher::on_create() {
  platform_ = &game().platform;
  platform_->set_pause_writer([this] {
    save_no_repeat_lists(game());
    keep_round_now(game());
  });
}

void pause_watcher::on_destroy() {
  if (platform_) platform_->set_pause_writer({});
}

void pause_watcher::on_step() {
  Platform& p = game().platform;
  if (p.os_paused()) {
    // Written once when the pause begins: nothing can change the lists while paused.
    if (!paused) {
      paused = true;
      save_no_repeat_lists(game());
      keep_round_now(game());
    }
    return;
  }
  if (paused) {
    paused = false;
    p.attribution().on_started_session();
    game().log("PauseEnd");
    load_no_repeat_lists(game());
    // Buildings recount the time away from their stamps; one with a payout waiting keeps it.
    for (building* b : room().all<building>()) {
      if (b->payout) continue;
      b->timer(building_timer::elapsed_from_stamp) = 1;
      b->timer(building_timer::count_interval) = 2;
    }
  }
}

}  // namespace wt
