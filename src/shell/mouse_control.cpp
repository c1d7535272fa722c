/*
 * Routes a press to a single instance. The press collects the ids of hit instances of the
 * registered kinds, and the end of the step taps the one with the lowest depth, so overlapping
 * objects don't all react.
 */
#include "shell/mouse_control.h"

#include <algorithm>

#include "platform/game.h"

namespace wt {

void mouseControl::on_create() { persistent = true; }

void mouseControl::on_global_press(double px, double py) {
  for (KindId k : mouseList)
    if (Instance* hit = room().instance_at(k, px, py)) mouseClicked.push_back(hit->id());
}

void mouseControl::on_end_step() {
  double best = no_tap_depth;
  Instance* chosen = nullptr;
  for (InstanceId id : mouseClicked) {
    Instance* i = room().get(id);
    // Strict comparison: at equal depth the earlier entry, from the kind registered first, wins,
    // and depths from no_tap_depth up are never chosen.
    if (i && i->depth < best) {
      chosen = i;
      best = i->depth;
    }
  }
  if (!chosen) return;  // kept: entries that vanish are skipped at the next press
  chosen->on_tap();
  mouseClicked.clear();
}

void mouseControl::on_screen_end() {
  // The object is persistent, so a new screen must register its kinds again.
  mouseList.clear();
  mouseClicked.clear();
}

void mouseControl::on_destroy() { on_screen_end(); }

void mouseInitHandler(Game& game) {
  if (!game.room.exists<mouseControl>()) game.room.create<mouseControl>(0, 0);
}

int mouseAddObject(Game& game, KindId kind) {
  mouseControl* mc = game.room.find<mouseControl>();
  if (!mc || std::find(mc->mouseList.begin(), mc->mouseList.end(), kind) != mc->mouseList.end()) return 0;
  mc->mouseList.push_back(kind);
  return 1;
}

int mouseHasObject(const Game& game, KindId kind) {
  const mouseControl* mc = game.room.find<mouseControl>();
  return mc && std::find(mc->mouseList.begin(), mc->mouseList.end(), kind) != mc->mouseList.end() ? 1 : 0;
}

}  // namespace wt
