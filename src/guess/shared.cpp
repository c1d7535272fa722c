/*
 * Holds the tile lookup and the small per-frame animations of buttons and keys. Their owners call
 * advance once per frame and apply the returned factor themselves, while press_look writes the
 * owner's image frame directly.
 */
#include "guess/shared.h"

#include "board/letter_tile.h"
#include "core/game_settings.h"
#include "engine/easing.h"

namespace wt {

bool four_by_three(const Game& game) { return game.state.four_by_three; }

std::vector<letter_tile*> board_tiles(const Game& game) {
  std::vector<letter_tile*> out;
  out.reserve(game.state.board_tiles.size());
  for (InstanceId id : game.state.board_tiles)
    if (letter_tile* t = game.room.get<letter_tile>(id); t && !t->destroyed()) out.push_back(t);
  return out;
}

double idle_pulse::advance() {
  if (!running) return 1;
  q += direction * step;
  // Clamping at both ends keeps the swing from drifting. With a low of 0.8 and a step of 0.0075,
  // one way takes 27 frames.
  if (q <= low) {
    q = low;
    direction = 1;
  } else if (q >= 1) {
    q = 1;
    direction = -1;
  }
  return ease(ease_sine_inout, q);
}

namespace {
constexpr double breath_low = 0.8;
constexpr double breath_step = 0.0015;
int breath_rest(Engine& e) {
  static constexpr int rests[3] = {60, 120, 180};
  return rests[e.irandom(2)];
}
}  // namespace

void key_breathing::start(Engine& e) {
  static constexpr int first[4] = {1, 60, 120, 180};
  q = 1;
  direction = 0;
  rest = first[e.irandom(3)];
}

double key_breathing::advance(Engine& e) {
  // The frame that ends the rest still returns full width; shrinking starts on the next one and
  // takes 134 frames.
  if (direction == 0) {
    if (--rest <= 0) direction = -1;
    return 1;
  }
  q += direction * breath_step;
  if (q <= breath_low) {
    q = breath_low;
    direction = 1;
  } else if (q >= 1) {
    q = 1;
    direction = 0;
    rest = breath_rest(e);
  }
  return ease(ease_sine_inout, q);
}

void press_look::tap(Instance& self) {
  self.image_index = 1;
  frames = 8;
}

void press_look::release(Instance& self) {
  self.image_index = 0;
  frames = 0;
}

void press_look::advance(Instance& self, bool pointer_down) {
  // If the pointer is still down when the frames run out, the pressed look stays until release
  // resets it.
  if (frames > 0 && --frames == 0 && !pointer_down) self.image_index = 0;
}

}  // namespace wt
