#include "round/round_end.h"

#include <cmath>

#include "board/letter_tile.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/depths.h"
#include "round/leave_dialog.h"
#include "round/moves_display.h"
#include "round/result_panel.h"
#include "round/round_keeper.h"
#include "round/round_money_display.h"
#include "storage/round_snapshot.h"
#include "storage/save_file.h"
#include "core/layout.h"

namespace wt {

namespace {
// Marks a wheel screen whose round has been judged or ended; it goes with the screen.
class round_over_marker final : public GameObject {
  WT_KIND(round_over_marker)
 public:
  bool judged = false, ended = false, settled = false;
  void on_draw(Canvas&) override {}
};

round_over_marker& marker(Game& game) {
  if (round_over_marker* m = game.room.find<round_over_marker>()) return *m;
  return game.room.create<round_over_marker>(0, 0);
}

// The round's outcome becomes durable at once, in one commit: a won round's pay is credited, so
// that nothing after this moment (the count-up, the walk to the city, a kill, the back key)
// can lose it, and the marker makes sure it is credited once.
RoundSettlement settle_round(Game& game, round_over_marker& m, bool won) {
  GameState& g = game.state;
  RoundSettlement s;
  s.money_before = g.building_money;
  if (m.settled) return s;
  m.settled = true;
  s.paid = won ? round_payout(g.round_money, g.moves_left, g.wheel_level) : 0;
  g.building_money += s.paid;
  SaveAction action(game, won ? "round won" : m.judged ? "round lost" : "round left");
  action.player();
  // A verdict's commit carries the judged snapshot: a restart then knows the round was paid.
  if (m.judged) add_judged_round(game, action, won, s.paid);
  action.commit();
  return s;
}
}  // namespace

double moves_bonus(double moves_left, double wheel_level) {
  if (moves_left <= 0) return 0;
  // Rounded to whole tens: 10 moves at level 1 give about 1412.5 + 10 + 100 = 1522.5, which
  // becomes 1520.
  return std::round((std::pow(moves_left, 1.15) * 100 + wheel_level * 10 + 100) / 10) * 10;
}

double round_payout(double round_money, double moves_left, double wheel_level) {
  return (round_money + moves_bonus(moves_left, wheel_level)) * 1.5;
}

void show_round_result(Game& game, bool won) {
  if (won) celebrate_win(game);
  answer_judged(game, won);
}

void answer_judged(Game& game, bool won) {
  if (game.screen() != Screen::wheel) return;
  round_over_marker& m = marker(game);
  if (m.judged || m.ended) return;
  m.judged = true;
  if (!won) game.state.round_money = 0;
  const GameState& g = game.state;
  const double round_money = g.round_money, moves_left = g.moves_left, wheel_level = g.wheel_level;
  const RoundSettlement settled = settle_round(game, m, won);
  put_charges_behind_result(game);
  close_leave_dialog(game);
  const double cx = game.room_width / 2, cy = game.room_height / 2;
  result_blocker& blocker = game.room.create<result_blocker>(cx, cy);
  blocker.depth = wheel_screen_depth::result_blocker;
  blocker.box = Rect{-cx, -cy, cx, cy};
  result_panel& panel = game.room.create<result_panel>(cx, cy);
  panel.win = won;
  panel.text_key = won ? "endgamewin1" : "endgamelose1";
  panel.round_money = round_money;
  panel.moves_left = moves_left;
  panel.wheel_level = wheel_level;
  panel.paid = settled.paid;
  panel.money_before = settled.money_before;
}

void end_round(Game& game, bool won) {
  if (game.screen() != Screen::wheel) return;
  round_over_marker& m = marker(game);
  if (m.ended) return;
  m.ended = true;
  // The snapshot goes first: a round left and killed before its settlement is not put back.
  remove_round_snapshot(game);
  // A judged round was settled at its verdict; one ended without a verdict is settled now.
  settle_round(game, m, won);
  GameState& g = game.state;
  g.round_money = 0;
  g.moves_left = 10;
  game.settings_object().started = 1;
  for (InstanceId id : g.board_tiles)
    if (letter_tile* t = game.room.get<letter_tile>(id)) t->destroy();
  g.board_tiles.clear();
  game.goto_screen(Screen::city);
}

bool round_judged_or_ended(const Game& game) {
  const round_over_marker* m = game.room.find<round_over_marker>();
  return m && (m->judged || m->ended);
}

void create_round_hud(Game& game) {
  const double top = usable_top(game);
  game.room.create<moves_display>(moves_display_x, top + moves_display_y);
  game.room.create<round_money_display>(round_money_display_x, top + round_money_display_y);
}

void celebrate_win(Game& game) {
  game.randomize();
  create_celebration(game);
}

}  // namespace wt
