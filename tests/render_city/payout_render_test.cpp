// The city's payouts and level-up on the real renderer: waiting markers over their
// buildings with full bars beneath, and the level-up card over the dimmed city.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/folder_data.h"
#include "app/tap_registry.h"
#include "city/building.h"
#include "city/city_setup.h"
#include "city/level_up_ok_button.h"
#include "city/payout_marker.h"
#include "city/wheel_button.h"
#include "city/wheel_level_up.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

constexpr Color bubble_white{0xff, 0xff, 0xff};
constexpr Color coin_gold{0xff, 0xc4, 0x3d};
constexpr Color bar_full{255, 190, 30};
constexpr Color card_cream{0xff, 0xf8, 0xec};
constexpr Color ok_green{0x80, 0xcc, 0x68};

void build_city(Scene& s, const std::array<int, 12>& levels) {
  Game& g = *s.game;
  g.room.create<game_settings>(0, 0);
  create_tap_dispatcher(g);
  register_tappable_kinds(g);
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  for (int i = 0; i < 12; ++i) {
    g.state.saved_buildings[std::to_string(i)] = std::string(1, levels[i] > 0 ? '1' : '0');
    // Built in two steps: GCC 12 warns falsely on a literal plus to_string here.
    std::string level_key = "lvl_b";
    level_key += std::to_string(i + 1);
    g.state.saved_buildings[level_key] = std::to_string(std::max(levels[i], 1));
  }
  s.drawer([&g](Canvas& c) { c.sprite_stretched("city_bg", 0, 0, 0, g.room_width, g.room_height); }, 1000);
  create_footer(g);
  set_round_price(g, g.state.wheel_level);
  create_buildings(g);
}

// How many probes in a square around a point come near a colour.
int count_near(const Scene& s, const Image& img, double cx, double cy, double reach, Color want, int tol) {
  int n = 0;
  for (double dy = -reach; dy <= reach; dy += 4)
    for (double dx = -reach; dx <= reach; dx += 4)
      if (near(s.at(img, cx + dx, cy + dy), want, tol)) ++n;
  return n;
}

TEST(PayoutRender, WaitingMarkersOverTheirBuildingsWithFullBars) {
  Scene s = Scene::open(1080, 1920, "city_payouts");
  ASSERT_TRUE(s.platform);
  build_city(s, {1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0});
  Game& g = *s.game;
  g.frame();  // elapsed time from the fresh stamps: none
  for (int t : {0, 2, 3}) {
    building* b = g.room.get<building>(g.state.city_buildings[static_cast<std::size_t>(t)]);
    b->elapsed_frames = b->progress_frames = b->payout_counter;  // the interval has run out
  }
  const Image img = s.frames(3, "city_payout_markers.png");
  ASSERT_FALSE(img.empty());
  ASSERT_EQ(g.room.count<payout_marker>(), 3u);
  for (const payout_marker* m : g.room.all<payout_marker>()) {
    SCOPED_TRACE(m->building_type);
    EXPECT_GT(count_near(s, img, m->x, m->y, 40, coin_gold, 24), 20) << "the coin";
    EXPECT_GT(count_near(s, img, m->x, m->y, 70, bubble_white, 6), 20) << "its bubble";
    const building& b = *g.room.get<building>(g.state.city_buildings[static_cast<std::size_t>(m->building_type)]);
    const Rect bar = b.payout_bar();
    EXPECT_TRUE(near(s.at(img, bar.right - 20, (bar.top + bar.bottom) / 2), bar_full, 10)) << "a full bar";
  }
  // The Kino waits without a marker, its bar just begun.
  const building& kino = *g.room.get<building>(g.state.city_buildings[1]);
  const Rect bar = kino.payout_bar();
  EXPECT_FALSE(near(s.at(img, bar.right - 20, (bar.top + bar.bottom) / 2), bar_full, 30));
  EXPECT_EQ(count_near(s, img, kino.centre_x() + 20, kino.centre_y() - 100, 40, coin_gold, 24), 0);
}

TEST(PayoutRender, TheLevelUpCardWithItsRaysAndOkOverTheDimmedCity) {
  Scene s = Scene::open(1080, 1920, "city_level_up");
  ASSERT_TRUE(s.platform);
  build_city(s, {8, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Game& g = *s.game;
  g.frame();
  ASSERT_TRUE(check_wheel_level_up(g));
  const Image img = s.frames(70, "city_level_up.png");
  ASSERT_FALSE(img.empty());
  const wheel_level_popup& p = *g.room.find<wheel_level_popup>();
  EXPECT_DOUBLE_EQ(p.xscale, 2);
  const double cx = p.x, cy = p.y;
  EXPECT_GT(count_near(s, img, cx - 380, cy + 120, 40, card_cream, 20), 100) << "the card";
  const level_up_ok_button& ok = *g.room.find<level_up_ok_button>();
  EXPECT_GT(count_near(s, img, ok.x - 80, ok.y, 20, ok_green, 30), 20) << "the OK button";
  // Over the card the turning rays alternate with its plain cream: golden wedges and gaps.
  int wedge = 0, gap = 0;
  for (double a = 0; a < 360; a += 2) {
    const double r = 280, px = cx + r * std::cos(a * 3.14159265 / 180), py = cy + r * std::sin(a * 3.14159265 / 180);
    const Color c = s.at(img, px, py);
    if (c.r > 240 && c.b < 200) ++wedge;
    if (near(c, card_cream, 14)) ++gap;
  }
  EXPECT_GT(wedge, 20) << "the rays";
  EXPECT_GT(gap, 20) << "between them";
  // The footer under the blocker is dimmed.
  const Color footer = s.at(img, 60, g.room_height - 30);
  EXPECT_LT(footer.r, 200) << int(footer.r) << "," << int(footer.g) << "," << int(footer.b);
}

}  // namespace
}  // namespace wt::test
