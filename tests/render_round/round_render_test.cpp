// The result panels and the celebration on the real renderer, on a phone and on a tablet.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "wheel/wheel.h"
#include "platform/headless/folder_data.h"
#include "app/wheel_screen.h"
#include "board/board_layout.h"
#include "core/game_settings.h"
#include "core/layout.h"
#include "core/texts.h"
#include "platform/question_dialog.h"
#include "render/render_fixture.h"
#include "round/building_money_count.h"
#include "round/celebration.h"
#include "round/flying_coin.h"
#include "round/charges_button.h"
#include "round/leave_dialog.h"
#include "round/notice_panel.h"
#include "round/collect_button.h"
#include "round/result_panel.h"
#include "round/round_end.h"
#include "words/word_stores.h"

namespace wt::test {
namespace {

struct Display {
  int w, h;
  const char* name;
};
constexpr Display displays[] = {{1080, 1920, "phone"}, {1536, 2048, "tablet"}};

// "<prefix><display name><suffix>", built by appending (GCC 12 misreads a chain of +).
std::string named(const char* prefix, const Display& d, const char* suffix = "") {
  std::string out(prefix);
  out.append(d.name).append(suffix);
  return out;
}

// The wheel screen as its controller builds it, with a known board.
Scene wheel_scene(const Display& d, const char* tag) {
  Scene s = Scene::open(d.w, d.h, named(tag, d));
  if (!s.platform) return s;
  Game& g = *s.game;
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  g.room.create<game_settings>(0, 0).round_building_type = 1;
  build_theme_stores(g);
  compute_layout(g);
  g.set_screen_starter([](Game& game, Screen screen) {
    if (screen == Screen::wheel) game.room.create<wheel_screen_controller>(0, 0);
  });
  g.start(Screen::wheel);
  // The wheel moves and glows from frame to frame; without it the screen under the round end's
  // panels holds still, so what they darken can be compared before and after.
  if (wheel* w = g.room.find<wheel>()) w->destroy();
  EXPECT_TRUE(lay_out_word(g, "Die kleine Raupe Nimmersatt"));
  g.seed(20261224);  // the screen seeded itself from the clock: sparkles land the same way every run
  return s;
}

// The fixture's str() trips GCC 12's -Wrestrict when inlined here; a stream does not.
std::string rgb(Color c) {
  std::ostringstream out;
  out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
  return out.str();
}

int count_pixels(const Scene& s, const Image& img, double x0, double y0, double x1, double y1,
                 const std::function<bool(Color)>& match) {
  int n = 0;
  for (double y = y0; y < y1; y += 4)
    for (double x = x0; x < x1; x += 4)
      if (match(s.at(img, x, y))) ++n;
  return n;
}

// The darkest of a few points near a spot: sparkles only ever brighten one.
int darkest(const Scene& s, const Image& img, double x, double y) {
  int best = 3 * 255;
  for (double dy = -80; dy <= 80; dy += 40)
    for (double dx = 0; dx <= 160; dx += 40) {
      const Color c = s.at(img, x + dx, y + dy);
      best = std::min(best, c.r + c.g + c.b);
    }
  return best;
}

bool reddish(Color c) { return c.r > 120 && c.g < 60 && c.b < 70; }
bool purple_text(Color c) { return c.r > 90 && c.r < 150 && c.g < 60 && c.b > 60 && c.b < 120; }

TEST(RoundRender, WonPanelShowsMoneyBonusTotalOverTheDarkenedScreen) {
  for (const Display& d : displays) {
    SCOPED_TRACE(d.name);
    Scene s = wheel_scene(d, "won_");
    ASSERT_TRUE(s.platform);
    Game& g = *s.game;
    const Image before = s.frames(2);
    g.state.round_money = 1200;
    g.state.moves_left = 3;
    answer_judged(g, true);
    const Image img = s.frames(70, named("round_won_", d, ".png"));
    ASSERT_FALSE(img.empty());
    const result_panel* p = g.room.find<result_panel>();
    const collect_button* b = g.room.find<collect_button>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sum_total, 2490);
    // The panel's face beside its lines, its purple heading, the green collect button.
    const Color face = s.at(img, p->x - 420, p->y + 80);
    EXPECT_GT(face.r, 235) << rgb(face);
    EXPECT_GT(face.g, 220) << rgb(face);
    EXPECT_GT(count_pixels(s, img, p->x - 300, p->y - 240, p->x + 300, p->y - 160, purple_text), 20) << "heading";
    const Color button = s.at(img, b->x + 160, b->y + 30);
    EXPECT_GT(button.g, 120) << rgb(button);
    EXPECT_LT(button.r, 140) << rgb(button);
    // The banner's red at the top right corner.
    EXPECT_GT(count_pixels(s, img, p->x + 380, p->y - 480, p->x + 560, p->y - 300, reddish), 30);
    // The screen around is darkened.
    EXPECT_LT(darkest(s, img, 60, g.room_height - 300), 0.65 * darkest(s, before, 60, g.room_height - 300) + 3);

    // Collecting: coins on their way down to the count-up at the footer's place.
    g.room.find<collect_button>()->on_release();
    const Image counting = s.frames(30, named("round_collect_", d, ".png"));
    ASSERT_FALSE(counting.empty());
    const building_money_count* n = g.room.find<building_money_count>();
    ASSERT_NE(n, nullptr);
    EXPECT_GT(n->money, 0);
    EXPECT_GE(g.room.count<flying_coin>(), 1u);
    const Color plate = s.at(counting, n->x + 200, n->y + 25);
    EXPECT_GT(plate.r, 200) << "the count-up's plate " << rgb(plate);
  }
}

TEST(RoundRender, LostPanelShowsTheWordAndZero) {
  for (const Display& d : displays) {
    SCOPED_TRACE(d.name);
    Scene s = wheel_scene(d, "lost_");
    ASSERT_TRUE(s.platform);
    Game& g = *s.game;
    g.state.round_money = 800;
    g.state.moves_left = 2;
    answer_judged(g, false);
    const Image img = s.frames(70, named("round_lost_", d, ".png"));
    ASSERT_FALSE(img.empty());
    const result_panel* p = g.room.find<result_panel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g.room.find<collect_button>()->sum_total, 0);
    // Four red lines above the middle: heading, verdict, lead-in and the word.
    for (const double dy : {-240.0, -165.0, -90.0, -30.0})
      EXPECT_GT(count_pixels(s, img, p->x - 400, p->y + dy - 22, p->x + 400, p->y + dy + 22, reddish), 8) << dy;
  }
}

// A strong balloon or confetti colour, which the darkened screen has nowhere.
bool vivid(Color c) {
  const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi > 170 && hi - lo > 120;
}

// A won round with its celebration just begun.
Scene party_scene(const Display& d, const char* tag) {
  Scene s = wheel_scene(d, tag);
  if (!s.platform) return s;
  Game& g = *s.game;
  g.state.round_money = 500;
  g.state.moves_left = 5;
  create_celebration(g);
  answer_judged(g, true);
  return s;
}

TEST(RoundRender, CelebrationFillsTheScreenWithBalloonsAndConfetti) {
  for (const Display& d : displays) {
    SCOPED_TRACE(d.name);
    Scene s = party_scene(d, "party_");
    ASSERT_TRUE(s.platform);
    Game& g = *s.game;
    const Image img = s.frames(150, named("round_celebration_", d, ".png"));
    ASSERT_FALSE(img.empty());
    int balloons_on_screen = 0, confetti_on_screen = 0;
    for (const balloon* b : g.room.all<balloon>()) balloons_on_screen += b->y < g.room_height && b->y > 0;
    for (const confetti_piece* c : g.room.all<confetti_piece>()) confetti_on_screen += c->y > 0 && c->y < g.room_height;
    EXPECT_GE(balloons_on_screen, 3);
    EXPECT_GE(confetti_on_screen, 20);
    EXPECT_GT(count_pixels(s, img, 0, 0, g.room_width, g.room_height, vivid), 600);
  }
}

// The back key's question lies above everything the game draws: balloons and confetti rising
// through the screen do not show on its card.
TEST(RoundRender, QuitQuestionLiesAboveTheCelebration) {
  const Display& d = displays[0];
  Scene s = party_scene(d, "quit_party_");
  ASSERT_TRUE(s.platform);
  Game& g = *s.game;
  s.frames(60);
  s.platform->show_question("Quit?");
  QuestionDialog shape;  // the same one-line question, for where its card lies
  shape.set_screen(g.room_width, g.room_height);
  shape.ask(1, "Quit?");
  shape.wrap([](std::string_view) { return 100.0; });
  const QuestionDialog::Layout l = shape.layout();
  constexpr Color card{255, 250, 244};
  for (int round = 0; round < 3; ++round) {
    const Image img = s.frames(25, round == 0 ? "round_quit_over_party.png" : "");
    ASSERT_FALSE(img.empty());
    int other = 0, all = 0;
    // The card's plain strips: above the text, and between the text and the buttons.
    for (const auto& [y0, y1] : {std::pair{l.top + 25, l.top + 70}, std::pair{l.text_y + 60, l.no.top - 20}})
      for (double y = y0; y < y1; y += 3)
        for (double x = l.left + 70; x < l.right - 70; x += 3, ++all) other += !near(s.at(img, x, y), card, 4);
    EXPECT_LE(other, all / 200) << "frame block " << round << ": " << other << " of " << all << " off the card";
    // Around the card the question darkens everything: no balloon shows in its full colour.
    int bright = 0;
    for (double y = 0; y < g.room_height; y += 4)
      for (double x = 0; x < g.room_width; x += 4)
        if (!(x > l.left - 40 && x < l.right + 40 && y > l.top - 40 && y < l.bottom + 60))
          bright += vivid(s.at(img, x, y));
    EXPECT_EQ(bright, 0) << "frame block " << round;
  }
}

// The leave dialog with its green Yes and red No, and the charges button with its hint arrow.
TEST(RoundRender, LeaveDialogAndChargesButtonWithItsArrow) {
  for (const Display& d : displays) {
    SCOPED_TRACE(d.name);
    Scene s = wheel_scene(d, "leave_");
    ASSERT_TRUE(s.platform);
    Game& g = *s.game;
    g.state.played_rounds = 4;
    g.state.moves_left = 0;
    g.state.charges = 3;
    const Image before = s.frames(2);
    open_leave_dialog(g);
    const Image img = s.frames(160, named("round_leave_", d, ".png"));
    ASSERT_FALSE(img.empty());
    const Color was = s.at(before, 60, g.room_height - 300), now = s.at(img, 60, g.room_height - 300);
    EXPECT_LT(now.r + now.g + now.b, 0.65 * (was.r + was.g + was.b) + 3) << rgb(was) << " -> " << rgb(now);
    for (const leave_dialog_button* b : g.room.all<leave_dialog_button>()) {
      const Color c = s.at(img, b->x - 110, b->y + 20);
      if (b->confirm) {
        EXPECT_GT(c.g, c.r + 40) << "Yes is green " << rgb(c);
      } else {
        EXPECT_GT(c.r, c.g + 80) << "No is red " << rgb(c);
      }
    }
    const charges_button* b = g.room.find<charges_button>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->arrow_shown());
    // The button's gold under the dark layer, and the arrow's yellow beside it.
    EXPECT_GT(count_pixels(s, img, b->x + 60, b->y - 30, b->x + 220, b->y + 30,
                           [](Color c) { return c.r > 100 && c.g > 80 && c.b < 60; }),
              10);
  }
}

// The no-consonant notice: the screen darkened, the panel with its yellow Ok button.
TEST(RoundRender, NoConsonantNoticeOverTheDarkenedBoard) {
  Scene s = wheel_scene(displays[0], "notice_");
  ASSERT_TRUE(s.platform);
  Game& g = *s.game;
  const Image before = s.frames(2);
  open_no_consonant_dialog(g);
  const Image img = s.frames(90, "round_no_consonant_phone.png");
  ASSERT_FALSE(img.empty());
  const notice_ok_button* ok = g.room.find<notice_ok_button>();
  ASSERT_NE(ok, nullptr);
  const Color c = s.at(img, ok->x - 110, ok->y + 15);
  EXPECT_GT(c.r, 200) << rgb(c);
  EXPECT_GT(c.g, 150) << rgb(c);
  EXPECT_LT(c.b, 120) << rgb(c);
  const Color was = s.at(before, 60, g.room_height - 300), now = s.at(img, 60, g.room_height - 300);
  EXPECT_LT(now.r + now.g + now.b, 0.65 * (was.r + was.g + was.b) + 3) << rgb(was) << " -> " << rgb(now);
}

}  // namespace
}  // namespace wt::test
