// The letter tiles: staggered flips through the scheduler, payouts, blanks, the box animations,
// the sparkle burst, the solving cursor and what a tile draws.
#include <cmath>

#include "board/tile_scheduler.h"
#include "round/round_objects.h"
#include "board_fixture.h"
#include "engine/easing.h"
#include "engine/effects.h"

namespace wt::test {
namespace {

struct LetterTileTest : BoardFixture {
  tile_scheduler* handler = nullptr;

  // The wheel screen's scheduler and the board of `text`; the wheel stands on `amount`.
  void board(const std::string& text, double amount = 500) {
    Game& g = start();
    create_round_objects(g);
    handler = g.room.find<tile_scheduler>();
    g.state.turn.result = amount;
    ASSERT_TRUE(lay_out_word(g, text));
  }
  std::vector<letter_tile*> with_letter(const std::string& letter) const {
    std::vector<letter_tile*> out;
    for (letter_tile* t : tiles())
      if (t->letter == letter) out.push_back(t);
    return out;
  }
  // Uncovers the tiles after the given frames (counted from now) and returns, per tile, how
  // many frames after its uncovering it made its first flip step.
  std::vector<int> flip_delays(const std::vector<letter_tile*>& ts, const std::vector<int>& reach) {
    std::vector<int> out(ts.size(), -1);
    const std::uint64_t start = game->frame_number();
    for (int f = 0; f < 200; ++f) {
      for (std::size_t i = 0; i < ts.size(); ++i)
        if (reach[i] == f) ts[i]->uncover("N");
      frames(1);
      for (std::size_t i = 0; i < ts.size(); ++i)
        if (out[i] < 0 && ts[i]->flip_scale > -1) out[i] = static_cast<int>(game->frame_number() - start) - reach[i];
    }
    return out;
  }
};

TEST_F(LetterTileTest, TilesOfOneGuessFlipFifteenFramesApartWhileTheSchedulerIsRaised) {
  // Frames between the letter reaching the 1st and 2nd tile, and the 2nd and 3rd.
  struct Case {
    int gap1, gap2;
    std::vector<int> expected;
  };
  const std::vector<Case> cases{
      {0, 0, {1, 16, 31}}, {5, 19, {1, 16, 31}}, {20, 0, {1, 1, 16}},  // 20 quiet frames put the delay back to 1 first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gaps " << c.gap1 << ", " << c.gap2);
    board("BANANEN");
    frames(60);
    const auto ns = with_letter("N");
    ASSERT_EQ(ns.size(), 3u);
    EXPECT_EQ(flip_delays(ns, {0, c.gap1, c.gap1 + c.gap2}), c.expected);
    for (const letter_tile* n : ns) {
      EXPECT_TRUE(n->uncovered);
      EXPECT_EQ(n->solve_letter, "N");
    }
    // 20 frames after the last tile the scheduler is back at 1.
    EXPECT_EQ(handler->next_delay, 1);
  }
}

TEST_F(LetterTileTest, AFlipTakesTwentyStepsAndShowsTheLetterOnlyInItsSecondHalf) {
  board("HUND");
  letter_tile* h = with_letter("H").front();
  h->uncover("H");
  std::vector<double> scale_per_frame;
  std::vector<bool> letter_drawn;
  for (int f = 0; f < 45; ++f) {
    frames(1);
    scale_per_frame.push_back(h->flip_scale);
    letter_drawn.push_back(platform->recorder.has_text("H"));
  }
  // First step on frame 1, then every 2 frames; the 20th step (frame 39) reaches 1.
  EXPECT_DOUBLE_EQ(scale_per_frame[0], -0.9);
  EXPECT_DOUBLE_EQ(scale_per_frame[1], -0.9);
  EXPECT_NEAR(scale_per_frame[18], 0, 1e-12);  // step 10
  EXPECT_LT(scale_per_frame[37], 1);
  EXPECT_EQ(scale_per_frame[38], 1);
  EXPECT_EQ(scale_per_frame[44], 1);
  EXPECT_FALSE(h->flipping());
  EXPECT_FALSE(letter_drawn[16]);  // step 9: still edge-on
  EXPECT_TRUE(letter_drawn[20]);
  EXPECT_EQ(h->box_sprite, tile_open_sprite);
  const DrawRecord* r = platform->recorder.find_text("H");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->xscale, tile_letter_scale);  // full width at the end of the flip
  EXPECT_EQ(r->angle, 1);
  EXPECT_EQ(r->font, Font::letter);
}

TEST_F(LetterTileTest, EachUncoveredTilePaysTheWheelAmountOnceAtItsFirstFlipStep) {
  struct Case {
    double amount, paid;
  };
  // The wheel's markers for "no amount" (-1 none, -2 settling) never take money away.
  const std::vector<Case> cases{{500, 1500}, {0, 0}, {-1, 0}, {-2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    board("BANANEN", c.amount);
    game->state.round_money = 0;
    const auto ns = with_letter("N");
    for (letter_tile* n : ns) n->uncover("N");
    frames(1);
    EXPECT_EQ(game->state.round_money, c.amount > 0 ? c.amount : 0);
    frames(60);
    EXPECT_EQ(game->state.round_money, c.paid);
    // Uncovering a tile again neither flips nor pays it twice.
    EXPECT_FALSE(ns[0]->uncover("N"));
    frames(60);
    EXPECT_EQ(game->state.round_money, c.paid);
  }
}

TEST_F(LetterTileTest, ABoughtVowelPaysNothingAndTheNextTilePaysAgain) {
  board("BANANEN", 300);
  const auto as = with_letter("A");
  as[0]->pays_nothing = 1;  // as the vowel keyboard marks it
  as[0]->uncover("A");
  frames(5);
  EXPECT_EQ(game->state.round_money, 0);
  EXPECT_EQ(as[0]->pays_nothing, 0);
  EXPECT_GT(as[0]->flip_scale, -1);  // it flips all the same
  with_letter("B").front()->uncover("B");
  frames(40);
  EXPECT_EQ(game->state.round_money, 300);
}

TEST_F(LetterTileTest, BlankTilesAreNeverDrawnNeverFlipAndNeverPay) {
  board("ZU ZWEIT");  // two words: blanks inside the line and around it
  frames(300);
  EXPECT_EQ(platform->recorder.count_sprite(tile_covered_sprite), 7u);
  std::size_t blanks = 0;
  for (letter_tile* t : tiles()) {
    if (!t->blank) continue;
    ++blanks;
    EXPECT_FALSE(t->uncover("X"));
    EXPECT_EQ(t->timer(letter_tile_timer::pay_and_flip), -1);
  }
  EXPECT_EQ(blanks, 49u);
  frames(60);
  EXPECT_EQ(game->state.round_money, 0);
  EXPECT_EQ(platform->recorder.count_sprite(tile_open_sprite), 0u);
  EXPECT_EQ(platform->recorder.count_sprite(tile_covered_sprite), 7u);
}

TEST_F(LetterTileTest, TilesPopElasticallyThenBreatheInWidthOnly) {
  board("HUND");
  letter_tile* h = with_letter("H").front();  // index 19: pops from frame 20
  frames(19);
  EXPECT_EQ(h->box_xscale, 1);
  frames(1);
  EXPECT_TRUE(h->appearing());
  EXPECT_DOUBLE_EQ(h->box_xscale, ease(ease_elastic_out, 0.1045));
  double widest = 0;
  for (int f = 0; f < 250 && h->appearing(); ++f) {
    frames(1);
    widest = std::max(widest, h->box_yscale);
  }
  EXPECT_GT(widest, 1.2);  // the overshoot of the pop
  EXPECT_FALSE(h->appearing());
  EXPECT_EQ(h->box_xscale, 1);
  const int breath_in = h->timer(letter_tile_timer::breath);
  EXPECT_TRUE(breath_in == 60 || breath_in == 120 || breath_in == 180) << breath_in;

  double narrowest = 1;
  int breaths = 0;
  bool was_breathing = false;
  for (int f = 0; f < 1200; ++f) {
    frames(1);
    narrowest = std::min(narrowest, h->box_xscale);
    EXPECT_EQ(h->box_yscale, 1);
    if (was_breathing && !h->breathing()) ++breaths;
    was_breathing = h->breathing();
  }
  EXPECT_GE(breaths, 3);
  EXPECT_NEAR(narrowest, ease(ease_sine_inout, 0.85), 0.01);
}

TEST_F(LetterTileTest, SparklesForThirtyFramesFromTheFrameAfterTheLetterArrives) {
  board("HUND");
  frames(300);
  letter_tile* u = with_letter("U").front();
  u->uncover("U");
  EXPECT_EQ(u->count, 0);
  frames(1);
  EXPECT_EQ(u->count, 2);  // started and emitted its first spark
  EXPECT_GT(effects(*game).spark_count(), 0u);
  frames(28);
  EXPECT_EQ(u->count, 30);
  frames(1);
  EXPECT_EQ(u->count, 0);
  frames(1);
  EXPECT_EQ(u->count, 0);
}

TEST_F(LetterTileTest, TheSolvingCursorOpensTheBoxRingsAndGivesItBack) {
  board("HUND");
  frames(10);
  letter_tile* d = with_letter("D").front();
  d->colour = Color{0, 200, 0};
  d->cursor_shown = true;
  frames(1);
  EXPECT_EQ(d->box_sprite, tile_open_sprite);
  EXPECT_EQ(d->colour, white);
  EXPECT_EQ(d->cursor_phase, 1);
  EXPECT_EQ(effects(*game).ring_count(), 1u);
  frames(30);
  EXPECT_EQ(d->cursor_counter, 0);  // one full period of 31 frames
  d->cursor_shown = false;
  frames(1);
  EXPECT_EQ(d->box_sprite, tile_covered_sprite);
  EXPECT_EQ(d->cursor_phase, 0);

  // A typed letter shows on the covered box while its own letter stays hidden.
  d->typed_in_solve = true;
  d->solve_letter = "T";
  frames(1);
  EXPECT_TRUE(platform->recorder.has_text("T"));
  EXPECT_FALSE(platform->recorder.has_text("D"));
}

}  // namespace
}  // namespace wt::test
