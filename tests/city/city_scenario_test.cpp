// A new game through the real start-up: tap the Zoo, upgrade it, close the panel, tap the
// wheel button and arrive on the wheel screen having paid the round.
#include <gtest/gtest.h>

#include <functional>

#include "city_fixture.h"
#include "engine/files.h"
#include "app/start_button.h"
#include "app/wheel_screen.h"
#include "city/tutorial_panel.h"

namespace wt::test {
namespace {

class CityScenario : public ::testing::Test {
 protected:
  fs::path save_dir = fresh_dir("scenario");
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;

  void TearDown() override {
    game.reset();
    platform.reset();
    fs::remove_all(save_dir);
  }

  void boot() {
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save_dir;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = make_game(*platform);
    game->start(Screen::startup);
  }
  // Runs frames until `done` holds; false after `limit` frames.
  bool run_until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->frame();
    }
    return done();
  }
  void tap(double x, double y) {
    platform->tap(platform->polls() + 1, x, y);
    game->frame();
    game->frame();
  }
  building* zoo() {
    return game->state.city_buildings.empty() ? nullptr : game->room.get<building>(game->state.city_buildings[0]);
  }
};

TEST_F(CityScenario, UpgradeTheZooThenStartARound) {
  boot();
  ASSERT_TRUE(run_until([&] { return game->screen() == Screen::city && zoo() != nullptr; }))
      << "the city screen is built";
  // A first start: the start button, then the tutorial behind it, are tapped away.
  const start_button* start = game->room.find<start_button>();
  ASSERT_NE(start, nullptr);
  tap(start->x, start->y);
  ASSERT_NE(game->room.find<tutorial_panel>(), nullptr);
  tap(720, 1000);
  ASSERT_EQ(game->room.find<tutorial_panel>(), nullptr);
  game->state.building_money = 1000;  // what a won round would have paid in
  const double wheel_money = game->state.wheel_money;
  ASSERT_EQ(wheel_money, 300);

  building* z = zoo();
  tap(z->centre_x(), z->centre_y());
  ASSERT_TRUE(run_until([&] {
    const buy_button* a = game->room.find<buy_button>();
    return a && a->active && game->room.find<detail_panel>()->timer(detail_panel_timer::slide_in) == -1;
  })) << "the Zoo's panel slides in and its upgrade button becomes active";
  buy_button* a = game->room.find<buy_button>();
  EXPECT_EQ(a->upgrade_price, 820);
  tap(a->x, a->y);
  EXPECT_EQ(zoo()->level, 2);
  EXPECT_EQ(game->state.building_money, 180);

  const auto* close = game->room.find<panel_close_button>();
  ASSERT_NE(close, nullptr);
  tap(close->x, close->y);
  ASSERT_TRUE(run_until([&] { return game->room.find<detail_panel>() == nullptr; })) << "the panel closes";

  wheel_button* w = game->room.find<wheel_button>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->value, 80);
  tap(w->x, w->y);
  ASSERT_TRUE(
      run_until([&] { return game->screen() == Screen::wheel && game->room.exists<wheel_screen_controller>(); }, 5))
      << "the wheel screen is entered";
  EXPECT_EQ(game->state.wheel_money, wheel_money - 80);
  EXPECT_EQ(game->state.building_money, 180);
  EXPECT_TRUE(game->state.city_buildings.empty());

  // What survives is what was saved: the level, the money and the paid round.
  const auto save = Files::read_ini(save_dir / "player_data.ini");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->get_string("Buildings", "lvl_b1", ""), "2");
  EXPECT_EQ(save->get_string("Player", "BuildingsMoney", ""), "180");
  EXPECT_EQ(save->get_string("Player", "WheelMoney", ""), "220");
}

}  // namespace
}  // namespace wt::test
