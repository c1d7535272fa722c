// Whole rounds played by the autoplay player through the game's input, killed at every frame
// from the round-start tap to the city: each kill is followed by a restart on the folder it left,
// which must be in the same round as it stood at its last settled moment, or have the round
// paid, exactly once, and never charge the round price twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/app.h"
#include "app/bots/autoplay_bot.h"
#include "app/start_button.h"
#include "city/wheel_button.h"
#include "core/game.h"
#include "core/round_price.h"
#include "guess/consonant_keyboard.h"
#include "guess/solve_countdown.h"
#include "guess/vowel_keyboard.h"
#include "platform/headless/headless_platform.h"
#include "round/round_end.h"
#include "round/round_keeper.h"
#include "storage_fixture.h"
#include "support/test_dir.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

HeadlessOptions options_for(const fs::path& save) {
  HeadlessOptions o;
  o.data_dir = default_asset_dir() / "data";
  o.art_dir = default_asset_dir() / "art";
  o.save_dir = save;
  return o;
}

// The save folder's files and contents, as one text: two kills that leave the same text leave
// the same folder, and their restarts are the same.
std::string folder_text(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    files[e.path().filename().string()] = s.str();
  }
  std::string out;
  for (const auto& [name, text] : files) out += name + '\0' + text + '\0';
  return out;
}

// What a restart on a folder finds once the start screen is tapped away and a resumed round
// has been put back.
struct Restart {
  bool on_wheel = false;
  double building_money = 0, wheel_money = 0;
  RoundSnapshot round;  // as it stands after the resume
  bool keyboard_for_guess = false, free_vowel_open = false;
  double guess_amount = 0;
  bool solve_open = false;
  double countdown_left = 0;
  std::string typed;
};

Restart restart_on(const fs::path& dir) {
  HeadlessPlatform p(options_for(dir));
  auto g = run_to_city(p);  // or, with a round to put back, onto the wheel screen
  // The wheel's entry and the solve button's growth come before the phase is put back.
  for (int i = 0; i < 400 && g->screen() == Screen::wheel && round_resuming(*g); ++i) g->frame();
  Restart r;
  r.on_wheel = g->screen() == Screen::wheel;
  r.building_money = g->state.building_money;
  r.wheel_money = g->state.wheel_money;
  if (r.on_wheel) {
    r.round = round_as_it_stands(*g);
    const consonant_keyboard* board = g->room.find<consonant_keyboard>();
    r.keyboard_for_guess = board && board->show_for_guess;
    r.guess_amount = g->state.turn.result;
    const vowel_keyboard* v = g->room.find<vowel_keyboard>();
    r.free_vowel_open = v && v->free_vowel;
    if (const solve_countdown* c = g->room.find<solve_countdown>()) {
      r.solve_open = true;
      r.countdown_left = c->time_left;
      r.typed = settled_round(*g) ? settled_round(*g)->typed_answer : "";
    }
  }
  return r;
}

// What the round has done so far, over all its frames.
struct RoundSeen {
  bool vowel_bought = false, solve_typed = false, spun = false;
};

struct Tally {
  int kills = 0, restarts = 0, in_round = 0, paid = 0;
  int lost = 0, paid_twice = 0, price_twice = 0, money_below = 0;
};

// The frames of the round (from the press on the wheel button) that are killed.
struct Window {
  int first = 0, last = 1 << 30;
};

// Plays the autoplay run of `seed` up to the start of round `round` (1 = the first), then kills
// a child at every frame of that round within `window` and restarts on what each kill left.

void kill_through_round(std::uint64_t seed, int round, Window window, Tally& t, RoundSeen& seen) {
  const fs::path save = fresh_test_dir("wt_round_kill");
  const fs::path copy = fresh_test_dir("wt_round_kill_restart");
  HeadlessPlatform device(options_for(save));
  auto game = make_game(device);
  game->seed(seed);
  game->start(Screen::startup);
  AutoplayBot bot(*game, device, seed);
  Game& g = *game;

  int rounds_started = 0;
  bool was_on_wheel = false;
  std::uint64_t frames = 0;
  // Up to the frame before the round that is killed through.
  while (frames < 400000 && g.running()) {
    g.frame(), ++frames;
    const bool on_wheel = g.screen() == Screen::wheel;
    if (on_wheel && !was_on_wheel) ++rounds_started;
    was_on_wheel = on_wheel;
    bot.step();
    // In the city after the round before: the kills start with the press on the wheel button.
    if (const wheel_button* b = g.room.find<wheel_button>(); b && rounds_started == round - 1 && b->pressed) break;
  }
  ASSERT_EQ(rounds_started, round - 1) << "the run never reached round " << round;

  double building_before = g.state.building_money, wheel_before = g.state.wheel_money;
  double price = round_price_for_level(g.state.wheel_level);
  double settled_building = building_before, settled_wheel = wheel_before;
  double paid = -1;  // what the verdict credited, once judged
  bool started = false, back_in_city = false;
  std::map<std::string, Restart> restarts;  // by the folder each kill left
  int after_city = 0;

  int k = 0;
  for (; k < 20000 && after_city < 3 && k < window.last; ++k) {
    const bool killed = k >= window.first;
    std::string left;
    if (killed) {
      // A child carries out this frame and is killed at its end.
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        g.frame();
        raise(SIGKILL);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      left = folder_text(save);
    }

    // The parent carries out the same frame: what it holds now is what the child held.
    g.frame(), ++frames;
    const bool on_wheel = g.screen() == Screen::wheel;
    if (on_wheel && !started) {
      started = true;
      // The round's price at the level it was bought at, taken when it started.
      wheel_before = settled_wheel;
      price = wheel_before - g.state.wheel_money;
    }
    const round_keeper* keeper = on_wheel ? g.room.find<round_keeper>() : nullptr;
    const bool judged = on_wheel && round_judged_or_ended(g);
    if (judged && paid < 0) paid = g.state.building_money - building_before;
    if (started && !on_wheel) back_in_city = true;
    if (back_in_city) ++after_city;
    // The round's start commit is a settled moment of its own: the price and the first snapshot.
    const bool settled = !on_wheel || judged || settled_round(g).has_value() || (keeper && keeper->writes == 0);
    if (settled) settled_building = g.state.building_money, settled_wheel = g.state.wheel_money;
    if (on_wheel && !judged) {
      const RoundPhase p = g.state.turn.phase();
      seen.spun = seen.spun || p == RoundPhase::spinning;
      const vowel_keyboard* v = g.room.find<vowel_keyboard>();
      seen.vowel_bought = seen.vowel_bought || (v && v->show_for_purchase && !v->free_vowel);
      if (const std::optional<RoundSnapshot> s = settled_round(g))
        seen.solve_typed = seen.solve_typed || (s->phase == RoundSnapshot::Phase::solving && !s->typed_answer.empty());
    }

    if (!killed) {  // before the window: played, and its settled moments noted
      bot.step();
      continue;
    }
    auto found = restarts.find(left);
    if (found == restarts.end()) {
      fs::remove_all(copy);
      fs::create_directories(copy);
      for (const auto& e : fs::directory_iterator(save))
        if (e.is_regular_file()) fs::copy_file(e.path(), copy / e.path().filename());
      found = restarts.emplace(left, restart_on(copy)).first;
      ++t.restarts;
    }
    const Restart& r = found->second;
    ++t.kills;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ", killed at frame " +
                 std::to_string(k));

    // Kept from the last settled moment: the round as its keeper last wrote it, or its pay.
    if (keeper && keeper->has_last && !judged) {
      ++t.in_round;
      const RoundSnapshot& want = keeper->last;
      const bool same = r.on_wheel && r.round.phrase == want.phrase && r.round.uncovered == want.uncovered &&
                        r.round.letters_used == want.letters_used && r.round.round_money == want.round_money &&
                        r.round.charges == want.charges;
      double moves = want.moves_left;
      if (want.spin && want.phase == RoundSnapshot::Phase::ready_to_spin &&
          want.spin->outcome == RoundSnapshot::SpinOutcome::extra_moves)
        moves += 2;
      bool phase_back = r.round.moves_left == moves;
      const bool guess_due = want.spin && want.spin->outcome == RoundSnapshot::SpinOutcome::amount &&
                             want.phase != RoundSnapshot::Phase::solving;
      if (guess_due) phase_back = phase_back && r.keyboard_for_guess && r.guess_amount == want.spin->amount;
      if (want.phase == RoundSnapshot::Phase::solving)
        phase_back =
            phase_back && r.solve_open && r.countdown_left == want.countdown_left && r.typed == want.typed_answer;
      if (want.phase == RoundSnapshot::Phase::buying_vowel && want.free_vowel)
        phase_back = phase_back && r.free_vowel_open;
      EXPECT_TRUE(same && phase_back) << "the round as it was: " << want.phrase << " phase "
                                      << static_cast<int>(want.phase) << "; restart on the wheel " << r.on_wheel
                                      << ", round money " << r.round.round_money << " of " << want.round_money
                                      << ", moves " << r.round.moves_left << " of " << moves << ", solve "
                                      << r.solve_open << " countdown " << r.countdown_left << " of "
                                      << want.countdown_left << ", typed '" << r.typed << "' of '" << want.typed_answer
                                      << "', same board " << same;
      t.lost += !(same && phase_back);
    } else if (judged || back_in_city) {
      ++t.paid;
      EXPECT_FALSE(r.on_wheel) << "a judged round is not played again";
      EXPECT_EQ(r.building_money, building_before + paid) << "paid at its verdict";
      t.lost += r.building_money < building_before + paid || r.on_wheel;
    }
    t.paid_twice += paid >= 0 && r.building_money > building_before + paid;
    t.price_twice += r.wheel_money < wheel_before - price;
    t.money_below += r.wheel_money < settled_wheel || r.building_money < settled_building;
    EXPECT_GE(r.wheel_money, settled_wheel);
    EXPECT_GE(r.building_money, settled_building);
    bot.step();
  }
  if (k < window.last) {
    EXPECT_TRUE(back_in_city) << "the round came back to the city";
  }
  fs::remove_all(save);
  fs::remove_all(copy);
}

void report(const char* name, const Tally& t, const RoundSeen& seen) {
  std::printf(
      "%s: %d kills, %d distinct folders restarted; %d in the round, %d with the round paid; lost %d, paid twice %d, "
      "price twice %d, money below its settled value %d (spun %d, a vowel purchase open %d, a solve with typed letters "
      "%d)\n",
      name, t.kills, t.restarts, t.in_round, t.paid, t.lost, t.paid_twice, t.price_twice, t.money_below, seen.spun,
      seen.vowel_bought, seen.solve_typed);
  EXPECT_EQ(t.lost, 0);
  EXPECT_EQ(t.paid_twice, 0);
  EXPECT_EQ(t.price_twice, 0);
  EXPECT_EQ(t.money_below, 0);
  EXPECT_GT(t.in_round, 100) << "the kills fell into the round";
}

// Each round is killed through in parts, so that no test runs long (a fork of a sanitizer
// build costs far more than a frame).
struct RoundPart {
  std::uint64_t seed;
  int round;
  Window window;
};

class RoundKills : public ::testing::TestWithParam<RoundPart> {};

TEST_P(RoundKills, EveryFrameKilledKeepsTheRound) {
  const RoundPart& part = GetParam();
  Tally t;
  RoundSeen seen;
  kill_through_round(part.seed, part.round, part.window, t, seen);
  const std::string name = "round kills, seed " + std::to_string(part.seed) + " round " + std::to_string(part.round) +
                           " frames " + std::to_string(part.window.first) + "+";
  report(name.c_str(), t, seen);
}

INSTANTIATE_TEST_SUITE_P(WholeRounds, RoundKills,
                         ::testing::Values(RoundPart{1, 1, {0, 700}}, RoundPart{1, 1, {700}},
                                           RoundPart{1, 2, {0, 1000}}, RoundPart{1, 2, {1000, 2000}},
                                           RoundPart{1, 2, {2000}}, RoundPart{7, 1, {0, 900}}, RoundPart{7, 1, {900}}),
                         [](const ::testing::TestParamInfo<RoundPart>& part_info) {
                           const RoundPart& p = part_info.param;
                           return "seed" + std::to_string(p.seed) + "_round" + std::to_string(p.round) + "_from" +
                                  std::to_string(p.window.first);
                         });

}  // namespace
}  // namespace wt::test
