/*
 * Turns a press into at most one on_tap call. Kinds are registered first; a press then stores the
 * id of one hit per kind, and the end step compares their depths and taps the winner. The registry
 * is emptied at the end of a screen although the dispatcher persists, so the next screen has to
 * register its kinds again.
 */
#include "engine/tap_dispatcher.h"

#include <algorithm>

#include "engine/engine.h"

namespace wt {

void tap_dispatcher::on_create() { persistent = true; }

void tap_dispatcher::on_global_press(double px, double py) {
  for (KindId k : registered_kinds)
    if (Instance* hit = room().instance_at(k, px, py)) hits.push_back(hit->id());
}

void tap_dispatcher::on_end_step() {
  double best = no_tap_depth;
  Instance* chosen = nullptr;
  for (InstanceId id : hits) {
    Instance* i = room().get(id);
    // The id may no longer resolve if its instance was destroyed since the press. On equal depths
    // the earlier registered kind wins.
    if (i && i->depth < best) {
      chosen = i;
      best = i->depth;
    }
  }
  if (!chosen) return;  // kept: entries that vanish are skipped at the next press
  chosen->on_tap();
  hits.clear();
}

void tap_dispatcher::on_screen_end() {
  registered_kinds.clear();
  hits.clear();
}

void tap_dispatcher::on_destroy() { on_screen_end(); }

void create_tap_dispatcher(Engine& game) {
  if (!game.room.exists<tap_dispatcher>()) game.room.create<tap_dispatcher>(0, 0);
}

int register_tappable(Engine& game, KindId kind) {
  tap_dispatcher* mc = game.room.find<tap_dispatcher>();
  // Returns 0 without a dispatcher or for a kind already listed, so no kind is tested twice per
  // press.
  if (!mc || std::find(mc->registered_kinds.begin(), mc->registered_kinds.end(), kind) != mc->registered_kinds.end())
    return 0;
  mc->registered_kinds.push_back(kind);
  return 1;
}

int is_registered_tappable(const Engine& game, KindId kind) {
  const tap_dispatcher* mc = game.room.find<tap_dispatcher>();
  return mc && std::find(mc->registered_kinds.begin(), mc->registered_kinds.end(), kind) != mc->registered_kinds.end()
             ? 1
             : 0;
}

}  // namespace wt
