// The city screen on the real renderer: twelve slots in the grid, the three starting
// buildings drawn, a padlock on each of the nine that are not owned yet.
#include <gtest/gtest.h>

#include "platform/headless/folder_data.h"
#include "city/detail_panel.h"
#include "city/building.h"
#include "city/city_setup.h"
#include "render/render_fixture.h"
#include "app/tap_registry.h"
#include "city/wheel_button.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "core/round_price.h"

namespace wt::test {
namespace {

constexpr Color lock_gold{0xf2, 0xb7, 0x05};

// The city as its screen builds it, over the city background.
void build_city(Scene& s, const std::array<int, 12>& levels, double building_money) {
  Game& g = *s.game;
  g.room.create<game_settings>(0, 0);
  create_tap_dispatcher(g);
  register_tappable_kinds(g);
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  g.state.building_money = building_money;
  for (int i = 0; i < 12; ++i) {
    g.state.saved_buildings[std::to_string(i)] = std::string(1, levels[i] > 0 ? '1' : '0');
    std::string level_key = "lvl_b";
    level_key += std::to_string(i + 1);
    g.state.saved_buildings[level_key] = std::to_string(std::max(levels[i], 1));
  }
  s.drawer([&g](Canvas& c) { c.sprite_stretched("city_bg", 0, 0, 0, g.room_width, g.room_height); }, 1000);
  create_footer(g);
  set_round_price(g, g.state.wheel_level);
  create_buildings(g);
}

int lock_pixels(const Scene& s, const Image& img, const building& b) {
  int n = 0;
  for (double dy = -120; dy <= 120; dy += 6)
    for (double dx = -120; dx <= 120; dx += 6)
      if (near(s.at(img, b.centre_x() + dx, b.centre_y() + dy), lock_gold, 10)) ++n;
  return n;
}

TEST(CityScreenRender, TwelveSlotsWithLocksOnTheNineUnowned) {
  Scene s = Scene::open(1080, 1920, "city_screen");
  ASSERT_TRUE(s.platform);
  build_city(s, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
  const Image img = s.frames(3, "city_screen.png");
  ASSERT_FALSE(img.empty());
  for (int i = 0; i < 12; ++i) {
    const building& b = *s.game->room.get<building>(s.game->state.city_buildings[i]);
    const int gold = lock_pixels(s, img, b);
    if (i < 3) EXPECT_EQ(gold, 0) << "owned slot " << i << " shows a lock";
    else EXPECT_GT(gold, 150) << "slot " << i << " shows no lock";
  }
  // The starting buildings are drawn: their slots hold the building's own colours, e.g. the
  // Kino's red facade.
  const building& kino = *s.game->room.get<building>(s.game->state.city_buildings[1]);
  EXPECT_TRUE(near(s.at(img, kino.centre_x() - 140, kino.centre_y() + 60), Color{0xc6, 0x28, 0x39}, 14))
      << "the Kino's facade is missing";
}

TEST(CityScreenRender, AGrownCityOnATabletShape) {
  Scene s = Scene::open(1536, 2048, "city_tablet");
  ASSERT_TRUE(s.platform);
  build_city(s, {5, 4, 6, 2, 3, 1, 2, 1, 1, 0, 0, 0}, 2000);
  const Image img = s.frames(3, "city_tablet.png");
  ASSERT_FALSE(img.empty());
  for (int i = 0; i < 12; ++i) {
    const building& b = *s.game->room.get<building>(s.game->state.city_buildings[i]);
    if (i < 9) EXPECT_EQ(lock_pixels(s, img, b), 0) << i;
    else EXPECT_GT(lock_pixels(s, img, b), 150) << i;
  }
}

// The whole game from its start-up on a new device: the city as the game itself builds it.
TEST(CityScreenRender, NewGameFromStartUp) {
  RenderRun run;
  run.display_w = 1080;
  run.display_h = 1920;
  run.save_dir = fresh_dir("city_startup");
  // The start button (two of its heights above the bottom of 2560), then the tutorial.
  run.script = {{2, ScriptEvent::Type::press, 720, 2160},
                {3, ScriptEvent::Type::release, 720, 2160},
                {4, ScriptEvent::Type::press, 720, 1000},
                {5, ScriptEvent::Type::release, 720, 1000}};
  run.frames = 8;
  run.png = shot_dir() / "city_new_game.png";
  std::vector<std::array<double, 2>> slots;
  bool city = false;
  run.each_frame = [&](Game& g, int) {
    if (g.screen() != Screen::city || g.state.city_buildings.size() != 12) return;
    city = true;
    slots.clear();
    for (InstanceId id : g.state.city_buildings)
      if (const building* b = g.room.get<building>(id)) slots.push_back({b->centre_x(), b->centre_y()});
  };
  std::string error;
  const auto img = render_game(run, error);
  ASSERT_TRUE(img) << error;
  ASSERT_TRUE(city) << "the game reaches the city screen";
  ASSERT_EQ(slots.size(), 12u);
  // 1080 pixels hold 1440 units.
  const double px = 1080.0 / 1440;
  for (int i = 0; i < 12; ++i) {
    int gold = 0;
    for (double dy = -120; dy <= 120; dy += 6)
      for (double dx = -120; dx <= 120; dx += 6) {
        const Color c = img->at(static_cast<int>((slots[i][0] + dx) * px), static_cast<int>((slots[i][1] + dy) * px));
        if (near(c, lock_gold, 10)) ++gold;
      }
    if (i < 3) EXPECT_EQ(gold, 0) << "starting building " << i << " is locked";
    else EXPECT_GT(gold, 150) << "slot " << i << " has no lock";
  }
}

// The panel over the dimmed city: for a building not owned, its requirement lines with a
// green reached mark (Zoo at 2) and a red missing one (Kino at 1).
TEST(CityScreenRender, DetailPanelOfALockedBuilding) {
  Scene s = Scene::open(1080, 1920, "city_panel");
  ASSERT_TRUE(s.platform);
  build_city(s, {2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
  s.game->frame();
  s.game->room.get<building>(s.game->state.city_buildings[3])->on_tap();
  const Image img = s.frames(70, "city_panel_locked.png");
  ASSERT_FALSE(img.empty());
  const double cy = s.game->room_height / 2;
  EXPECT_TRUE(near(s.at(img, 300, cy + 500), Color{0xff, 0xf8, 0xec}, 6)) << "the panel's card";
  // The dimming layer halves the footer's cream.
  EXPECT_TRUE(near(s.at(img, 60, s.game->room_height - 30), Color{0x80, 0x7a, 0x6e}, 14));
  int green = 0, red = 0;
  for (double y = cy - 40; y <= cy + 100; y += 4)
    for (double x = 720; x <= 1300; x += 4) {
      const Color c = s.at(img, x, y);
      if (near(c, Color{0x3f, 0xa3, 0x4d}, 8)) ++green;
      if (near(c, Color{0xe6, 0x39, 0x46}, 8)) ++red;
    }
  EXPECT_GT(green, 20) << "reached mark";
  EXPECT_GT(red, 20) << "missing mark";
}

TEST(CityScreenRender, DetailPanelOfAnOwnedBuilding) {
  Scene s = Scene::open(1080, 1920, "city_panel_owned");
  ASSERT_TRUE(s.platform);
  build_city(s, {4, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5000);
  s.game->frame();
  s.game->room.get<building>(s.game->state.city_buildings[0])->on_tap();
  const Image img = s.frames(70, "city_panel_owned.png");
  ASSERT_FALSE(img.empty());
  // The upgrade button's green at the panel's bottom edge, between its icon and its price.
  const double bottom = s.game->room_height / 2 + s.game->room.find<detail_panel>()->half_height();
  EXPECT_TRUE(near(s.at(img, 650, bottom + 20), Color{0x7b, 0xd3, 0x6b}, 10));
}

}  // namespace
}  // namespace wt::test
