// The result of a round: the bonus, the payout, the count-up, and the way back to the city
// with the money paid in and saved once.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "engine/text_util.h"
#include "guess/solve_countdown.h"
#include "round/building_money_count.h"
#include "round/celebration.h"
#include "round/flying_coin.h"
#include "round_fixture.h"
#include "storage/side_stores.h"

namespace wt::test {
namespace {

// Zero or fewer moves give no bonus. In these rows a level above 1 adds 10: 3 moves give 460 at
// level 1 and 500 at level 5, and 1 move gives 210 at level 1 and 400 at level 20.
TEST(MovesBonus, FollowsTheFormulaInWholeTens) {
  struct Case {
    double moves, level, bonus;
  };
  for (const Case c : {Case{1, 1, 210}, Case{2, 1, 330}, Case{3, 1, 460}, Case{5, 1, 750}, Case{8, 1, 1200},
                       Case{10, 1, 1520}, Case{0, 1, 0}, Case{-1, 1, 0}, Case{3, 5, 500}, Case{1, 20, 400}}) {
    SCOPED_TRACE(testing::Message() << c.moves << " moves at level " << c.level);
    EXPECT_EQ(moves_bonus(c.moves, c.level), c.bonus);
  }
  // The payout is money plus bonus, times 1.5: (1200 + 460) * 1.5 = 2490 and (0 + 1200) * 1.5 =
  // 1800. With no moves the bonus is 0, and 1200 * 1.5 is again 1800.
  EXPECT_EQ(round_payout(1200, 3, 1), 2490);
  EXPECT_EQ(round_payout(0, 8, 1), 1800);
  EXPECT_EQ(round_payout(1200, 0, 1), 1800);
}

TEST(CountUp, StepsBySizeOfWhatIsLeftAndEndsExactlyAtTheTotal) {
  struct Step {
    double left, step;
  };
  // The rows test both sides of the bounds: 10, 100 and 1000 still take the smaller step, while
  // 5000 already takes the larger one. With less than 1 left the step is the whole rest, so the
  // count cannot run past its total.
  for (const Step s :
       {Step{1, 1}, Step{10, 1}, Step{11, 5}, Step{100, 5}, Step{101, 10}, Step{1000, 10}, Step{1001, 100},
        Step{4999, 100}, Step{5000, 500}, Step{123456, 500}, Step{0.5, 0.5}, Step{3, 1}}) {
    SCOPED_TRACE(s.left);
    EXPECT_EQ(count_up_step(s.left), s.step);
  }
  for (const double total : {2490.0, 1800.0, 15.0, 5000.0, 12345.0, 7.5, 1005.0}) {
    double left = total, counted = 0;
    int frames = 0;
    // The cap keeps a step of 0 from looping forever. From 15 the steps are one 5 and ten 1s; from
    // 7.5 they are seven 1s and a 0.5. Halves and whole numbers of this size are exact in a
    // double, so the sums can be compared with EXPECT_EQ.
    while (left > 0 && frames < 100000) {
      const double st = count_up_step(left);
      counted += st;
      left -= st;
      ++frames;
    }
    EXPECT_EQ(counted, total);
    EXPECT_EQ(left, 0);
  }
}

// Every way a judged round ends through the collect button: what the panel shows, what the
// city receives, what the save holds afterwards.
TEST_F(RoundFixture, CollectPaysTheRoundInSavesAndReturnsToTheCity) {
  struct Case {
    const char* name;
    bool won;
    double round_money, moves, paid;
    const char* bonus_line;  // nullptr: no bonus line
  };
  // paid is what the verdict adds to the city's 500: the first case ends at 2990, and the wrong
  // answer stays at 500 in spite of its 3 moves left.
  const Case cases[] = {
      {"guessed with 3 moves left", true, 1200, 3, 2490, "Bonus: 460"},
      {"solved at once with 8 moves", true, 0, 8, 1800, "Bonus: 1200"},
      {"won on the last move", true, 1200, 0, 1800, nullptr},
      {"wrong answer", false, 1200, 3, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    start();
    state().building_money = 500;
    ASSERT_TRUE(save_player(*game));
    enter_round();
    const double wheel_money = state().wheel_money;
    const std::string word = state().original_word;
    judge(c.won, c.round_money, c.moves);
    // Paid and saved at the verdict, before anything is shown.
    EXPECT_EQ(state().building_money, 500 + c.paid);
    EXPECT_EQ(reloaded().building_money, 500 + c.paid) << "saved at the verdict";
    ASSERT_TRUE(until([&] { return panel() && panel()->phase == result_panel::Phase::resting; }, 200));
    frames(1);
    if (c.won) {
      EXPECT_TRUE(drawn_text(text_for(state(), "endgamewin1")));
      EXPECT_TRUE(drawn_text(number_text(c.round_money)));
      if (c.bonus_line) EXPECT_TRUE(drawn_text(c.bonus_line));
      else EXPECT_FALSE(platform->recorder.find_text("Bonus: 0"));
      EXPECT_TRUE(drawn_text("x1.5"));
    } else {
      EXPECT_TRUE(drawn_text(word));
      EXPECT_TRUE(drawn_text(text_for(state(), "sw_result")));
      EXPECT_EQ(state().round_money, 0) << "a wrong answer loses the round's money";
    }
    EXPECT_TRUE(drawn_text(number_text(c.paid))) << "the collect button shows the total";
    ASSERT_EQ(collect()->sum_total, c.paid);

    release_collect();
    // Count-up (or tilt and drop) under way: it counts from the money before the pay up to the
    // money paid at the verdict, which nothing changes any more.
    double shown_last = 0;
    // The condition also checks the sums at each poll. It looks at the screen first and stops once
    // the wheel screen is gone; shown_last keeps the last amount seen for the check afterwards. In
    // the first case 600 shown goes with 2390 still to count, 2990 together.
    ASSERT_TRUE(until(
        [&] {
          if (game->screen() != Screen::wheel) return true;
          if (const building_money_count* n = game->room.find<building_money_count>()) {
            shown_last = n->money;
            // Shown plus still to count is the money paid: it counts from the money before the pay.
            if (collect()) {
              EXPECT_EQ(n->money + collect()->sum_total, 500 + c.paid);
            }
          }
          EXPECT_EQ(state().building_money, 500 + c.paid) << "paid once, at the verdict";
          return false;
        },
        1500));
    frames(1);
    EXPECT_EQ(game->screen(), Screen::city);
    if (c.won) {
      EXPECT_EQ(shown_last, 500 + c.paid) << "the count-up ends exactly at the total";
    }
    EXPECT_EQ(state().building_money, 500 + c.paid);
    EXPECT_EQ(state().wheel_money, wheel_money) << "the round's price is never returned";
    EXPECT_EQ(state().round_money, 0);
    EXPECT_EQ(state().moves_left, 10);
    EXPECT_EQ(game->settings_object().started, 1);
    const GameState again = reloaded();
    EXPECT_EQ(again.building_money, 500 + c.paid) << "saved";
    EXPECT_EQ(again.wheel_money, wheel_money);
  }
}

// The round is ended again in several ways: a second release on collect, a second verdict while
// the first is being counted, and calls made after the city has opened. One of those verdicts is a
// loss, yet the 1395 stays.
TEST_F(RoundFixture, CollectActsOnceAndEndRoundPaysOnce) {
  start();
  enter_round();
  judge(true, 600, 2);  // (600 + 330) * 1.5 = 1395
  release_collect();
  frames(3);
  ASSERT_TRUE(collect()->acted);
  release_at(collect()->x, collect()->y);  // a second release while counting
  EXPECT_EQ(game->room.count<building_money_count>(), 1u);
  // The answer check and the leave dialog's Yes cannot end the round a second time.
  answer_judged(*game, false);
  EXPECT_EQ(game->room.count<result_panel>(), 1u);
  ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 1500));
  end_round(*game, true);  // a stray call from the city pays nothing
  answer_judged(*game, true);
  EXPECT_EQ(state().building_money, 1395);
  EXPECT_FALSE(game->room.exists<result_panel>());
}

// No frame runs between the three calls, so the first must shut out the others by itself. It pays
// (100 + 210) * 1.5 = 465, and neither the repeat nor the lost result alters that.
TEST_F(RoundFixture, EndRoundRunsOnceOnOneWheelScreen) {
  start();
  enter_round();
  state().round_money = 100;
  state().moves_left = 1;
  end_round(*game, true);
  end_round(*game, true);
  end_round(*game, false);
  EXPECT_EQ(state().building_money, (100 + 210) * 1.5);
  frames(1);
  EXPECT_EQ(game->screen(), Screen::city);
  EXPECT_TRUE(state().board_tiles.empty());
}

TEST_F(RoundFixture, ResultBlocksEveryOtherControlAndClosesTheLeaveDialog) {
  start();
  enter_round();
  state().played_rounds = 5;  // the charges button is shown
  frames(1);
  open_leave_dialog(*game);
  // With 0 moves and charges left the hint arrow would swing during play; under the result it has
  // to stay hidden all the same.
  judge(true, 300, 0);
  EXPECT_FALSE(leave_dialog_open(*game));
  ASSERT_NE(charges(), nullptr);
  EXPECT_EQ(charges()->set_depth, -54);
  EXPECT_FALSE(charges()->show);
  frames(2);
  EXPECT_FALSE(charges()->arrow_shown());
  const double before = state().charges;
  tap(charges());
  tap(leave());
  EXPECT_EQ(state().charges, before) << "the result blocker takes the tap";
  EXPECT_FALSE(leave_dialog_open(*game));
}

// y grows downwards, so a greater y is lower on the screen. The tilt stands at 10 when the phase
// turns to dropping, and the fall is measured from finish_y, the panel's resting height.
TEST_F(RoundFixture, LostPanelTipsOverAndDropsBeforeTheCity) {
  start();
  enter_round();
  judge(false, 800, 4);
  release_collect();
  ASSERT_TRUE(until([&] { return panel()->phase == result_panel::Phase::dropping; }, 40));
  EXPECT_NEAR(panel()->angle, 10, 1e-9);
  const double rest = panel()->finish_y;
  frames(5);
  EXPECT_GT(panel()->y, rest);
  EXPECT_GT(collect()->y, panel()->y) << "the button follows the panel";
  ASSERT_TRUE(until([&] { return game->screen() == Screen::city; }, 40));
  EXPECT_EQ(state().building_money, 0);
  EXPECT_EQ(state().moves_left, 10);
}

// A lost panel says why: a wrong answer, or a countdown that ran out and judged what was typed.
TEST_F(RoundFixture, ALostPanelSaysWhetherTheAnswerWasWrongOrTheTimeRanOut) {
  for (const bool ran_out : {false, true}) {
    SCOPED_TRACE(ran_out ? "time ran out" : "wrong answer");
    start();
    enter_round();
    // The countdown is made by hand with ran_out set before the verdict, since the panel's reason
    // depends on that flag. Comparing each text with the bool checks that the right one is drawn
    // and the other is not.
    solve_countdown& countdown = game->room.create<solve_countdown>(720, 800);
    countdown.ran_out = ran_out;
    judge(false, 800, 4);
    frames(60);
    EXPECT_EQ(drawn_text(text_for(state(), "timeup1")), ran_out);
    EXPECT_EQ(drawn_text(text_for(state(), "endgamelose1")), !ran_out);
  }
}

// The coins fly while the count-up counts and end at its height; the celebration's motion.
TEST_F(RoundFixture, CoinsFlyToTheCountUpWhileItCounts) {
  start();
  enter_round();
  // Stepped as in the count-up test, 5625 takes 149 steps: 2 of 500, 37 of 100, 83 of 10, 17 of 5
  // and 10 of 1.
  judge(true, 3000, 5);  // (3000 + 750) * 1.5 = 5625: long enough for several coins
  release_collect();
  const building_money_count* n = game->room.find<building_money_count>();
  ASSERT_NE(n, nullptr);
  EXPECT_NEAR(n->x, 720 - 498, 1e-9);
  // most is the greatest number of coins seen in the air at once, so at least that many clinks
  // must have sounded. lowest is the greatest y seen, the lowest point on the screen.
  int most = 0;
  double lowest = 0;
  ASSERT_TRUE(until(
      [&] {
        const auto coins = game->room.all<flying_coin>();
        most = std::max(most, static_cast<int>(coins.size()));
        for (const flying_coin* c : coins) {
          lowest = std::max(lowest, c->y);
          EXPECT_LE(c->y, n->y + 25) << "a coin is removed at the count-up's height";
        }
        return collect() == nullptr || collect()->sum_total <= 0;
      },
      600));
  EXPECT_GE(most, 2);
  EXPECT_GE(platform->sound(SoundId::coin_flip).plays, most) << "each coin clinks";
  EXPECT_GT(lowest, collect() ? collect()->y : 0);
}

TEST_F(RoundFixture, CelebrationRisesFallsAndSparklesOnlyAfterTheLastBalloon) {
  start();
  enter_round();
  create_celebration(*game);
  const auto balloons = game->room.all<balloon>();
  ASSERT_EQ(balloons.size(), 7u);
  const double b = game->sprites.find("balloon")->width, h = game->room_height;
  // Columns are counted in balloon widths, low and high in screen heights: the first balloon
  // stands at 9 widths, with y between 1.1 and 1.2 heights. The factors are all above 1, so the
  // balloons start below the screen's lower edge.
  const double columns[7] = {9, 6, 4, 7, 5, 3, 1};
  const double low[7] = {1.1, 1.5, 1.5, 1.2, 1.3, 1.1, 1.1}, high[7] = {1.2, 1.8, 1.8, 1.4, 1.7, 1.5, 1.5};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(balloons[i]->x, columns[i] * b);
    EXPECT_GE(balloons[i]->y, std::ceil(low[i] * h));
    EXPECT_LE(balloons[i]->y, high[i] * h);
    EXPECT_GE(balloons[i]->speed, 6);
    EXPECT_LE(balloons[i]->speed, 9);
  }
  EXPECT_EQ(game->room.count<confetti_piece>(), 130u);
  const confetti_piece* piece = game->room.find<confetti_piece>();
  const double y0 = piece->y, a0 = piece->angle;
  const double by = balloons[0]->y, speed = balloons[0]->speed;
  judge(true, 500, 2);
  // The frame counts matter: after 59 the confetti has turned but not fallen, after 61 it falls.
  // The balloons do not wait, so the first has risen 61 steps by then; at speed 6 that is 366.
  frames(59);
  EXPECT_EQ(piece->y, y0) << "confetti waits a second";
  EXPECT_NE(piece->angle, a0);
  frames(2);
  EXPECT_GT(piece->y, y0);
  EXPECT_EQ(balloons[0]->y, by - 61 * speed);
  EXPECT_EQ(game->room.count<sparkle_burst>(), 0u) << "no sparkles while balloons are up";
  ASSERT_TRUE(until(
      [&] {
        EXPECT_TRUE(game->room.count<sparkle_burst>() == 0 || !game->room.exists<balloon>());
        return !game->room.exists<balloon>();
      },
      1500));
  frames(30);
  EXPECT_GE(game->room.count<sparkle_burst>(), 5u);
  const sparkle_burst* s = game->room.find<sparkle_burst>();
  ASSERT_TRUE(s->thrown);
  // At most 33, because this burst may already have lost particles to fading.
  EXPECT_LE(s->fx.particles().size(), 33u);
}

// The callback changes the options for this start. An iOS tablet gets 100 pieces, against the 130
// of the test above.
TEST_F(RoundFixture, IpadCelebrationThrowsLessConfetti) {
  start([](HeadlessOptions& o) {
    o.os = OsType::ios;
    o.device = DeviceClass::tablet;
    o.width = 1536;
    o.height = 2048;
  });
  enter_round();
  create_celebration(*game);
  EXPECT_EQ(game->room.count<confetti_piece>(), 100u);
}

// A burst works by itself, with no round entered and no celebration. Its particles are there after
// the first frame, and it leaves the room once they have faded, here within 120 frames.
TEST_F(RoundFixture, SparkleBurstThrows33AndGoesWhenTheyHaveFaded) {
  start();
  sparkle_burst& s = create_sparkle_burst(*game, 700, 900);
  frames(1);
  ASSERT_EQ(s.fx.particles().size(), 33u);
  for (const Particle& p : s.fx.particles().particles()) {
    EXPECT_GE(p.alpha, 0.5);
    EXPECT_LE(p.alpha, 1);
    EXPECT_GE(p.scale, 0.2);
    EXPECT_LE(p.scale, 0.7);
    EXPECT_LE(std::abs(p.dx), 4);
    EXPECT_EQ(p.angle, std::floor(p.angle));
    EXPECT_EQ(p.dangle, p.dx) << "turns by minus its horizontal step; x falls by it";
  }
  ASSERT_TRUE(until([&] { return !game->room.exists<sparkle_burst>(); }, 120));
}

}  // namespace
}  // namespace wt::test
