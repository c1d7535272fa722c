#include "city/payout_marker.h"

#include "city/building.h"
#include "engine/easing.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"

namespace wt {

namespace {
constexpr double pulse_low = 0.8, pulse_high = 1, pulse_step = 0.0025;
constexpr double rock_divisor = 16;

// Found through the room, not the game state: a marker may be destroyed as the game itself
// winds down, after the state is gone.
building* building_of(const GameObject& self, int type) {
  for (building* b : self.room().all<building>())
    if (b->building_type == type) return b;
  return nullptr;
}
}  // namespace

void payout_marker::on_create() {
  sprite = "payout_marker";
  depth = marker_depth;
  xscale = yscale = ease(ease_sine_inout, pulse);
}

void payout_marker::on_step() {
  // Once collected the building's bounce sets the scale.
  if (collected) return;
  pulse += rising_ ? pulse_step : -pulse_step;
  if (pulse >= pulse_high) rising_ = false;
  if (pulse <= pulse_low) rising_ = true;
  const double s = ease(ease_sine_inout, pulse);
  xscale = yscale = s;
  // It leans one way while growing and back while shrinking: a gentle rocking.
  angle += rising_ ? -s / rock_divisor : s / rock_divisor;
}

bool collect_payout(payout_marker& m) {
  if (m.collected) return false;
  m.collected = true;
  Game& game = m.game();
  if (building* b = building_of(m, m.building_type)) b->start_collection(m.amount, m.id());
  // Credited and saved before any animation: leaving the screen now loses only the show.
  game.state.wheel_money += m.amount;
  // The money and the stamp together: a payout is never paid twice.
  SaveAction(game, "payout").player().payout_stamp(m.building_type).commit();
  return true;
}

void payout_marker::on_tap() { collect_payout(*this); }

void payout_marker::on_destroy() {
  // Its building counts again from 0 on the next frame.
  if (building* b = building_of(*this, building_type)) b->restart_payout_count();
}

}  // namespace wt
