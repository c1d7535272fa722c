#include "guess/solve_countdown.h"

#include "core/screen_cover.h"
#include "core/depths.h"

#include <algorithm>
#include <cmath>

#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "engine/text_util.h"
#include "guess/answer_button.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_keyboard.h"
#include "guess/delete_button.h"
#include "guess/solve_cancel_button.h"
#include "guess/turn.h"
#include "core/layout.h"

namespace wt {

namespace {
constexpr int show_after = 40;
constexpr double above = 445.5, above_4_3 = 424.95;
constexpr Color countdown_red{220, 20, 30};
constexpr double badge_half_height = 98;
}  // namespace

void solve_countdown::on_create() {
  sprite = std::string(countdown_sprite);
  depth = wheel_screen_depth::solve_countdown;
  time_left = countdown_steps;
  visible = false;
  timer(solve_countdown_timer::show) = show_after;
  timer(solve_countdown_timer::tick) = countdown_first_tick;
  pulse.start();
  state().turn.solve_open = true;
}

void solve_countdown::on_destroy() {
  state().turn.solve_open = false;
  for (answer_button* b : room().all<answer_button>()) b->destroy();
  for (delete_button* b : room().all<delete_button>()) b->destroy();
  for (solve_cancel_button* b : room().all<solve_cancel_button>()) b->destroy();
  for (buy_toggle* b : room().all<buy_toggle>()) b->destroy();
}

void solve_countdown::stop() {
  visible = false;
  timer(solve_countdown_timer::show) = timer(solve_countdown_timer::tick) = -1;
}

bool solve_countdown::frozen() const { return paused || round_clock_stopped(game()); }

void solve_countdown::on_alarm(int k) {
  // The buy mode and the charges video popup hold the countdown where it stands, to the frame
  // (see on_step): a tick or the submit that fell due while frozen waits for the thaw.
  if (hold_due_timer(*this, k, frozen())) return;
  if (static_cast<solve_countdown_timer>(k) == solve_countdown_timer::show) {
    visible = true;
  } else if (static_cast<solve_countdown_timer>(k) == solve_countdown_timer::tick) {
    if (time_left > 0) {
      time_left -= 1;
      timer(solve_countdown_timer::tick) = countdown_tick;
    } else {
      ran_out = true;
      submit_answer(game());
    }
  }
}

void solve_countdown::on_step() {
  hold_timers(*this, frozen());
  // It rides on the solve keyboard's bounce as the keyboard settles, and keeps its place
  // while the keyboard is away (buying a vowel) or still falling in from above.
  const double rest = game().room_height * (four_by_three(game()) ? 0.65 : 0.67);
  const double lift = four_by_three(game()) ? above_4_3 : above;
  const consonant_keyboard* board = room().find<consonant_keyboard>();
  const bool riding = board && board->in_solve_mode() && !board->motion.is(keyboard_motion::leave);
  y = rest - lift + (riding ? std::max(0.0, board->y - rest) : 0);
  // On a 4:3 screen that place lies on the board's last row: there the countdown is drawn
  // smaller and kept just below the tiles, so it never hides a letter.
  const double size = four_by_three(game()) ? 0.7 : 1;
  const BoardPoint last = cell_position(board_cells - 1, tile_default_width, tile_default_height, usable_top(game()));
  y = std::max(y, last.y + tile_default_height / 2 + badge_half_height * size);
  xscale = yscale = pulse.advance() * size;
}

void solve_countdown::on_draw(Canvas& c) {
  if (!visible) return;
  Instance::on_draw(c);
  TextStyle st;
  st.font = Font::heading;
  st.color = countdown_red;
  st.scale = xscale;
  c.text(number_text(std::round(time_left)), x, y + 4 * xscale, st);
}

}  // namespace wt
