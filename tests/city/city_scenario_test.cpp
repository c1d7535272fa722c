// A new game through the real start-up: tap the Zoo, upgrade it, close the panel, tap the
// wheel button and arrive on the wheel screen having paid the round.
#include <gtest/gtest.h>

#include <functional>

#include "city_fixture.h"
#include "platform/files.h"
#include "shell/play_room.h"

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
    game->start(Screen::init);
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
  buildings* zoo() {
    return game->gs.building_inst.empty() ? nullptr : game->room.get<buildings>(game->gs.building_inst[0]);
  }
};

TEST_F(CityScenario, UpgradeTheZooThenStartARound) {
  boot();
  ASSERT_TRUE(run_until([&] { return game->screen() == Screen::happy_wheel && zoo() != nullptr; }))
      << "the city screen is built";
  game->gs.money_buildings = 1000;  // what a won round would have paid in
  const double wheel_money = game->gs.money_happy_wheel;
  ASSERT_EQ(wheel_money, 300);

  buildings* z = zoo();
  tap(z->centre_x(), z->centre_y());
  ASSERT_TRUE(run_until([&] {
    const build_action* a = game->room.find<build_action>();
    return a && a->active && game->room.find<build_details>()->alarm[1] == -1;
  })) << "the Zoo's panel slides in and its upgrade button becomes active";
  build_action* a = game->room.find<build_action>();
  EXPECT_EQ(a->pay_for_next_lvl, 820);
  tap(a->x, a->y);
  EXPECT_EQ(zoo()->level, 2);
  EXPECT_EQ(game->gs.money_buildings, 180);

  const auto* close = game->room.find<exit_build_details>();
  ASSERT_NE(close, nullptr);
  tap(close->x, close->y);
  ASSERT_TRUE(run_until([&] { return game->room.find<build_details>() == nullptr; })) << "the panel closes";

  goto_wheel* w = game->room.find<goto_wheel>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->value, 80);
  tap(w->x, w->y);
  ASSERT_TRUE(run_until([&] { return game->screen() == Screen::play && game->room.exists<play_room>(); }, 5))
      << "the wheel screen is entered";
  EXPECT_EQ(game->gs.money_happy_wheel, wheel_money - 80);
  EXPECT_EQ(game->gs.money_buildings, 180);
  EXPECT_TRUE(game->gs.building_inst.empty());

  // What survives is what was saved: the level, the money and the paid round.
  const auto save = Files::read_ini(save_dir / "player_data.ini");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->get_string("Buildings", "lvl_b1", ""), "2");
  EXPECT_EQ(save->get_string("Player", "BuildingsMoney", ""), "180");
  EXPECT_EQ(save->get_string("Player", "WheelMoney", ""), "220");
}

}  // namespace
}  // namespace wt::test
