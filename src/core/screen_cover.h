#pragma once
// What a popup or dialog does to what lies below it, declared once per kind, and what every
// full-screen blocker shares: a tap area over the whole screen around its centre, and a
// dimming layer over it.
#include "core/cover_rules.h"
#include "core/game.h"
#include "core/game_object.h"
#include "core/layout.h"

namespace wt {

inline OpenCovers& open_covers(Game& game) { return game.covers; }
inline const OpenCovers& open_covers(const Game& game) { return game.covers; }

// A popup or dialog declares itself open (call from its on_create).
inline void cover_with(GameObject& self, Cover kind) {
  OpenCovers& covers = open_covers(self.game());
  covers.forget_closed(self.room());
  covers.add(self.id(), kind);
}

// Is the round's clock stopped: a popup or dialog that holds the countdown, the wheel and the
// flights is open, or the game is away (the system paused it: in the background, a call).
inline bool round_clock_stopped(const Game& game) {
  return game.platform.os_paused() || open_covers(game).any(game.room, &CoverRule::stops_round_clock);
}
// What a timed object of the round does while the clock is stopped: call first in on_step;
// every running timer gets its frame back (timers count down before the step) and the step is
// to do nothing. In on_alarm, a timer that falls due meanwhile re-arms itself for one frame.
// The same for any reason an object's timers stand still (`held`); returns `held`.
inline bool hold_timers(GameObject& self, bool held) {
  if (held)
    for (int& a : self.alarm)
      if (a > 0) a += 1;
  return held;
}
inline bool hold_due_timer(GameObject& self, int k, bool held) {
  if (held) self.alarm[k] = 1;
  return held;
}
inline bool hold_for_round_clock(GameObject& self) { return hold_timers(self, round_clock_stopped(self.game())); }
inline bool alarm_held_by_round_clock(GameObject& self, int k) {
  return hold_due_timer(self, k, round_clock_stopped(self.game()));
}

inline bool screen_covered(const Game& game) { return open_covers(game).any(game.room, &CoverRule::covers_screen); }
inline bool cover_open(const Game& game, Cover kind) { return open_covers(game).is_open(game.room, kind); }

// Half the screen's width: on a screen wider than the layout, the sides belong to it too.
inline double half_screen_width(const Game& game) { return screen_span(game).width() / 2; }

inline void cover_screen(GameObject& self) {
  const double w = half_screen_width(self.game()), h = self.game().room_height;
  self.box = Rect{-w, -h / 2, w, h / 2};
}

inline void draw_dimming(const GameObject& self, Canvas& c, double alpha) {
  const double w = half_screen_width(self.game()), h = self.game().room_height;
  c.rect(self.x - w, self.y - h / 2, self.x + w, self.y + h / 2, black, alpha);
}

// Darkens the whole screen, its sides included.
inline void dim_screen(const Game& game, Canvas& c, double alpha) {
  const ScreenSpan s = screen_span(game);
  c.rect(s.left, 0, s.right, game.room_height, black, alpha);
}

}  // namespace wt
