#pragma once
// Small routines the guessing kinds share: sounds, the screen's measures, the idle pulse and
// breathing of buttons and keys.
#include <string>
#include <vector>

#include "core/music.h"
#include "core/game.h"
#include "engine/instance.h"
#include "platform/platform.h"

namespace wt {

class letter_tile;

bool four_by_three(const Game& game);
// The board's tiles in reading order (tiles already gone are left out).
std::vector<letter_tile*> board_tiles(const Game& game);

// A parameter that swings from 1 down to `low` and back in steps of `step` per frame, endlessly;
// a button's scale is sine in-out of it.
struct idle_pulse {
  double low = 0.8, step = 0.001;
  double q = 1;
  int direction = -1;
  bool running = false;
  void start() { q = 1, direction = -1, running = true; }
  void stop() { running = false; }
  double advance();  // one frame; returns the scale
};

// A key's idle breathing: its width eases from 1 to 0.8 and back in steps of 0.0015, then it
// rests 60, 120 or 180 frames. Keys start at different moments so a keyboard never breathes
// in step.
struct key_breathing {
  double q = 1;
  int direction = 0;  // 0 resting, -1 shrinking, +1 growing
  int rest = 0;       // frames until the next breath
  void start(Engine& e);
  double advance(Engine& e);  // one frame; returns the width factor
};

// The press look of a key or button: frame 1 from a tap until the release, or a few frames
// when the tap came from the computer keyboard, which sends no release.
struct press_look {
  int frames = 0;
  void tap(Instance& self);
  void release(Instance& self);
  void advance(Instance& self, bool pointer_down);
};

}  // namespace wt
