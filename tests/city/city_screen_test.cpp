/*
 * Runs the city screen frame by frame and checks its map, footer, wheel button and purchases. Each
 * test picks levels and money through start(), schedules presses or calls a button's methods
 * directly, and compares the room's objects, the game state, the drawn frame and, for purchases,
 * the ini files on disk. Entering the wheel screen destroys the city's objects, so positions are
 * copied before a tap that may start a round. Prices and incomes are often set one unit either
 * side of a limit to show where it lies.
 */
#include <gtest/gtest.h>

#include <map>

#include "city/catalogue.h"
#include "city/building_money_display.h"
#include "city/street.h"
#include "city/wheel_money_display.h"
#include "city_fixture.h"
#include "engine/files.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "core/depths.h"

namespace wt::test {
namespace {

class CityScreen : public CityFixture {};

TEST_F(CityScreen, TwelveBuildingsInTheirGridWithStreets) {
  start();
  ASSERT_EQ(game->state.city_buildings.size(), 12u);
  const SpriteInfo* zoo = game->sprites.find("b_zoo");
  ASSERT_NE(zoo, nullptr);
  // The whole grid hangs off the size of the Zoo's sprite: x0 comes from its width, y0 from the
  // room's centre and its height.
  const double x0 = zoo->width / 2 - 50, y0 = 2560 / 2 - 1.6 * zoo->height;
  const double cols[3] = {x0, x0 + 475, x0 + 975};
  for (int i = 0; i < 12; ++i) {
    const building& b = building_at(i);
    EXPECT_EQ(b.building_type, i);
    EXPECT_EQ(b.name, building_key(i));
    EXPECT_EQ(b.owned, i < 3);
    EXPECT_EQ(b.level, 1);
    // The type gives the place, three to a row: type 7 is in column 7 % 3 = 1 and row 7 / 3 = 2,
    // so at x0 + 475 and y0 + 800.
    EXPECT_DOUBLE_EQ(b.x, cols[i % 3]);
    EXPECT_DOUBLE_EQ(b.y, y0 + 400 * (i / 3));
    EXPECT_EQ(b.payout_minutes, payout_minutes_of(i));
    EXPECT_EQ(b.income, income_at_level(i, 1));
    // Read before any frame has run, so these are the delays as set at creation.
    EXPECT_EQ(b.timer(building_timer::elapsed_from_stamp), 1) << "elapsed time from the stamp on the next frame";
    EXPECT_EQ(b.timer(building_timer::count_interval), 2) << "interval count two frames after creation";
    EXPECT_EQ(b.timer(building_timer::check_badge), 1) << "badge check on the next frame";
  }
  const auto streets = game->room.all<street>();
  ASSERT_EQ(streets.size(), 4u);
  // Three street images for four rows, so the last row starts over at 0. The row numbers count
  // from 1.
  const int variants[4] = {0, 1, 2, 0};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(streets[r]->row, r + 1);
    EXPECT_EQ(streets[r]->image_index, variants[r]);
    EXPECT_DOUBLE_EQ(streets[r]->x, x0 + 510);
    EXPECT_DOUBLE_EQ(streets[r]->y, y0 + 400 * r);
  }
  step();
  // Owned buildings draw their image, the others only the lock.
  EXPECT_EQ(drawn().count_sprite("city_lock"), 9u);
  EXPECT_EQ(drawn().count_sprite("b_zoo") + drawn().count_sprite("b_kino") + drawn().count_sprite("b_restaurant"), 3u);
  EXPECT_EQ(drawn().count_sprite("b_bibliothek"), 0u);
}

TEST_F(CityScreen, SavedLevelsAndTheDepthsOfBahnhofAndFriseur) {
  // The fourth row of arguments is all 0; types 5 and 8 are the owned ones that get a depth of
  // their own, while type 4 shows the ordinary case.
  start({3, 1, 7, 0, 0, 2, 0, 0, 1, 0, 0, 0});
  EXPECT_EQ(building_at(0).level, 3);
  EXPECT_EQ(building_at(2).level, 7);
  EXPECT_EQ(building_at(2).income, income_at_level(2, 7));
  EXPECT_EQ(building_at(5).depth, city_depth::bahnhof_owned);
  EXPECT_EQ(building_at(8).depth, city_depth::friseur_owned);
  EXPECT_EQ(building_at(4).depth, city_depth::building);

  start();  // not owned: no special depth
  EXPECT_EQ(building_at(5).depth, city_depth::building);
  EXPECT_EQ(building_at(8).depth, city_depth::building);
}

TEST_F(CityScreen, OddSavedLevelsBecomeLevelsOfTheGame) {
  const struct {
    const char* saved;
    int level;
  } cases[] = {{"abc", 1}, {"", 1}, {"0", 1}, {"-3", 1}, {"25", 20}, {"1e30", 20}, {"7", 7}};
  // Text that is no number and anything below 1 give level 1; anything above 20 gives 20. "1e30"
  // does not fit an int, so the limit has to be applied before the value is turned into one.
  for (const auto& c : cases) {
    start();
    // Changed after start(), because the screen starter rewrites the whole map. "lvl_b2" counts
    // from 1 and so belongs to type 1, the Kino.
    game->state.saved_buildings["lvl_b2"] = c.saved;
    // Clears the map so that create_buildings() reads the changed save into an empty city and no
    // second set of buildings stands beside the first.
    game->room.each([](Instance& i) {
      if (i.kind() == kind_of<building>() || i.kind() == kind_of<street>()) i.destroy();
    });
    create_buildings(*game);
    EXPECT_EQ(building_at(1).level, c.level) << "'" << c.saved << "'";
    EXPECT_EQ(building_at(1).income, income_at_level(1, c.level));
  }
  start();
  game->state.saved_buildings["lvl_b5"] = "6";  // a level on a building not owned is not taken
  game->state.saved_buildings.erase("0");       // a missing flag reads as not owned
  game->room.each([](Instance& i) {
    if (i.kind() == kind_of<building>() || i.kind() == kind_of<street>()) i.destroy();
  });
  create_buildings(*game);
  EXPECT_EQ(building_at(4).level, 1);
  EXPECT_FALSE(building_at(0).owned);
}

TEST_F(CityScreen, BadgeOnTheBibliothekWithItsPriceAndNotOneBelow) {
  // 710 is the purchase price of type 3 and lower than any upgrade to level 2, so at this amount
  // one badge at most can show.
  for (double money : {710.0, 709.0}) {
    start({2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, money);  // Zoo 2 and Kino 2: what it needs
    step();
    const bool expect = money >= 710;
    EXPECT_EQ(building_at(3).badge_shown, expect) << money;
    EXPECT_EQ(drawn().count_sprite("city_badge"), expect ? 1u : 0u) << "only the Bibliothek is affordable";
    if (expect) {
      EXPECT_TRUE(drawn().has_text("!"));
      // Ten steps of 0.025 bring the scale to about 1.25.
      step(10);
      EXPECT_GT(building_at(3).badge_scale, 1.2) << "the badge pulses";
    }
  }
}

TEST_F(CityScreen, BadgeNeedsTheRequirementsToo) {
  // With 100000 money is no obstacle, so a badge that stays away can be put down to the
  // requirements.
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100000);
  step();
  EXPECT_FALSE(building_at(3).badge_shown) << "Zoo and Kino are below level 2";
  EXPECT_TRUE(building_at(0).badge_shown) << "an owned building with its upgrade price";
  EXPECT_FALSE(building_at(11).badge_shown);
}

TEST_F(CityScreen, RandomRoundTypeIsUniformOverOwnedBuildings) {
  start();
  // A fixed seed makes the first series of draws the same on each run.
  game->seed(7);
  std::map<int, int> seen;
  const int n = 3000;
  for (int i = 0; i < n; ++i) ++seen[random_owned_building(*game)];
  ASSERT_EQ(seen.size(), 3u);
  // With three owned buildings each should come up about 1000 times. A tolerance of 120 is more
  // than four standard deviations of about 26, wide enough for chance yet narrow enough to catch a
  // favoured type.
  for (int t = 0; t < 3; ++t) EXPECT_NEAR(seen[t], n / 3.0, 120) << t;

  start({1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0});
  seen.clear();
  for (int i = 0; i < n; ++i) ++seen[random_owned_building(*game)];
  // Types 3 and 4 lie between owned ones, so this catches a draw over the range 0 to 5 that
  // ignores the flags.
  EXPECT_EQ(seen.count(3), 0u);
  EXPECT_EQ(seen.count(4), 0u);
  for (int t : {0, 1, 2, 5}) EXPECT_NEAR(seen[t], n / 4.0, 120) << t;
}

class WheelButton : public CityFixture {};

TEST_F(WheelButton, PriceAndAReleaseOverTheButtonStartsARound) {
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 300);
  step();
  wheel_button& w = footer_wheel_button();
  EXPECT_EQ(w.value, 80);
  EXPECT_TRUE(drawn().has_text(text_for(game->state, "grad") + " 80"));
  // Planted so that the check for 0 below shows the start of a round clearing it.
  game->state.round_money = 55;
  // Copied because the tap leads to the wheel screen, where `w` no longer refers to a living
  // button.
  const double bx = w.x, by = w.y;
  tap_at(bx, by, 0);
  EXPECT_EQ(game->screen(), Screen::wheel);
  EXPECT_EQ(game->state.wheel_money, 220);
  EXPECT_EQ(game->state.wheel_money_shown, 220);
  EXPECT_EQ(game->state.round_money, 0);
  EXPECT_TRUE(game->state.city_buildings.empty());
  EXPECT_EQ(game->room.find<wheel_button>(), nullptr) << "the city is gone";
  // The price reaches the save only with the round's first snapshot, which the wheel screen
  // writes once the word is laid out: the tap alone writes nothing.
  const auto saved = Files::read_ini(save_dir / "player_data.ini");
  EXPECT_TRUE(!saved || saved->get_string("Player", "WheelMoney", "") != "220");
}

TEST_F(WheelButton, PressReleasedElsewhereStaysArmedForALaterRelease) {
  start();
  step();
  const double bx = footer_wheel_button().x, by = footer_wheel_button().y;
  platform->press(next_frame(), bx, by);
  // Both events are queued before a frame runs, so the release needs the poll after the press.
  platform->release(next_frame() + 1, 100, 100);
  step(3);
  EXPECT_TRUE(footer_wheel_button().pressed);
  EXPECT_EQ(footer_wheel_button().image_index, 0) << "the button looks up again";
  EXPECT_EQ(game->state.wheel_money, 300);
  EXPECT_EQ(game->screen(), Screen::city);
  // A release with no press before it: the button is still armed from the first press, and that is
  // enough to start the round.
  platform->release(next_frame(), bx, by);
  step(1);
  EXPECT_EQ(game->screen(), Screen::wheel);
  EXPECT_EQ(game->state.wheel_money, 220);
}

TEST_F(WheelButton, AnArmedButtonWaitsWhileADetailPanelIsOpen) {
  start();
  step();
  const double bx = footer_wheel_button().x, by = footer_wheel_button().y;
  platform->press(next_frame(), bx, by);
  platform->release(next_frame() + 1, 100, 100);
  step(3);
  // The tap that opens the panel also releases away from the wheel button, which leaves it armed.
  open_panel(0);
  platform->press(next_frame(), bx, by);  // lands on the dimming layer
  platform->release(next_frame() + 1, bx, by);
  step(3);
  EXPECT_EQ(game->screen(), Screen::city);
  EXPECT_EQ(game->state.wheel_money, 300);
  // The panel holds the round back but does not disarm the button.
  EXPECT_TRUE(footer_wheel_button().pressed);
}

TEST_F(WheelButton, TooLittleWheelMoneyOnlyChangesTheImage) {
  // 79 is one short of the round price of 80.
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 79);
  step();
  const double bx = footer_wheel_button().x, by = footer_wheel_button().y;
  platform->press(next_frame(), bx, by);
  step(1);
  EXPECT_EQ(footer_wheel_button().image_index, 1);
  // Without the money the button never becomes armed, so no later release can start a round; the
  // pressed image is for show.
  EXPECT_FALSE(footer_wheel_button().pressed);
  platform->release(next_frame(), bx, by);
  step(2);
  EXPECT_EQ(footer_wheel_button().image_index, 0);
  EXPECT_EQ(game->screen(), Screen::city);
  EXPECT_EQ(game->state.wheel_money, 79);
}

TEST_F(WheelButton, CountUpOfCollectedWheelMoney) {
  start();
  wheel_button& w = footer_wheel_button();
  const double shown = game->state.wheel_money_shown;
  // 1234 is counted as one step of 1000 (234 left), two of 100 (34 left), two of 10 (14 left) and
  // fourteen of 1, which makes 19 steps.
  w.money_to_count_in = 1234;
  std::vector<double> steps;
  double last = shown;
  // The limit of 25 lies above the 19 expected steps and ends the loop should the amount stop
  // shrinking.
  for (int i = 0; i < 25 && w.money_to_count_in > 0; ++i) {
    w.count_up();
    steps.push_back(game->state.wheel_money_shown - last);
    last = game->state.wheel_money_shown;
  }
  std::vector<double> expect = {1000, 100, 100, 10, 10};
  expect.insert(expect.end(), 14, 1);
  EXPECT_EQ(steps, expect);
  EXPECT_EQ(game->state.wheel_money_shown, shown + 1234);
  // The step at each boundary: what is left decides it, the boundary itself the smaller step.
  const struct {
    // More than 1000 left takes 1000, more than 100 takes 100, more than 20 takes 10, and the rest
    // goes one by one. With 21 left the step is 10, which leaves 11, so a whole amount is never
    // overshot.
    double left, step;
  } boundaries[] = {{20, 1}, {21, 10}, {100, 10}, {101, 100}, {1000, 100}, {1001, 1000}};
  for (const auto& b : boundaries) {
    w.money_to_count_in = b.left;
    const double before = game->state.wheel_money_shown;
    w.count_up();
    EXPECT_EQ(game->state.wheel_money_shown - before, b.step) << b.left << " left";
    EXPECT_EQ(w.money_to_count_in, b.left - b.step) << b.left << " left";
  }
  w.money_to_count_in = 0;
}

TEST_F(WheelButton, FooterDisplaysShowTheMoneyAndPopInStep) {
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1234, 300);
  step();
  EXPECT_TRUE(drawn().has_text("1234"));
  EXPECT_TRUE(drawn().has_text("300"));
  auto* w = game->room.find<wheel_money_display>();
  auto* b = game->room.find<building_money_display>();
  ASSERT_TRUE(w && b);
  // The displays mirror each other around the centre at 720, so they stand at x 1218 and 222.
  EXPECT_DOUBLE_EQ(w->x, 720 + 498);
  EXPECT_DOUBLE_EQ(b->x, 720 - 498);
  EXPECT_DOUBLE_EQ(w->y, 2560 - 96.5);
  w->pop();
  step();
  // One frame after pop() the scale has barely grown from its half-size start.
  EXPECT_LT(w->xscale, 0.75) << "pops from half size";
  step(60);
  EXPECT_FALSE(w->popping);
  EXPECT_NEAR(w->pulse, b->pulse, 1e-9) << "both pulse in step again";
  // A second look 37 frames on shows that the two pulses run at the same speed and did not just
  // meet once.
  step(37);
  EXPECT_NEAR(w->pulse, b->pulse, 1e-9);
}

class Purchase : public CityFixture {};

TEST_F(Purchase, BuyingFromThePanelTakesTheMoneySavesAndSetsTheNextTheme) {
  start({2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000, 300);
  step();
  // A save from before: the purchase must write its own money, not lean on a first full save.
  ASSERT_TRUE(save_player(*game));
  ASSERT_EQ(Files::read_ini(save_dir / "player_data.ini")->get_string("Player", "BuildingsMoney", ""), "1000");
  open_panel(3);
  const double now = platform->local_datetime();
  press_action();
  building& lib = building_at(3);
  EXPECT_TRUE(lib.owned);
  EXPECT_EQ(lib.level, 1);
  // 1000 less the purchase price of 710.
  EXPECT_EQ(game->state.building_money, 290);
  EXPECT_EQ(lib.elapsed_frames, 1) << "counting from 0, from the frame after the purchase";
  // 30 minutes in frames: 30 * 60 seconds * 60 frames = 108000.
  EXPECT_EQ(lib.payout_counter, 30 * 60 * 60);
  // Remembered on the wheel button, which hands it to the next round as its theme.
  EXPECT_EQ(footer_wheel_button().bought_type, 3);
  EXPECT_TRUE(platform->log_contains("category=NewBuilding name=Library n=1"));

  // The save holds the reduced money, the flag with its check and a fresh stamp.
  const auto save = Files::read_ini(save_dir / "player_data.ini");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->get_string("Player", "BuildingsMoney", ""), "290");
  // The flag is keyed by type, from 0, while its check value counts from 1, so type 3 has "3" and
  // "CkeckBuildings4". The spelling of the key is part of the save's format and has to match on
  // both sides.
  EXPECT_EQ(save->get_string("Buildings", "3", ""), "1");
  EXPECT_EQ(save->get_string("Buildings", "CkeckBuildings4", ""),
            check_value(*game, "1", building_flag_word(*game, 3)));
  const auto stamps = Files::read_ini(save_dir / "build_data.ini");
  ASSERT_TRUE(stamps);
  EXPECT_EQ(stamps->get_string("Buildings", "3", ""), datetime_to_string(now));
  EXPECT_TRUE(stamps->has("Buildings", "Hash3"));

  // Close the panel; the next round plays the Bibliothek's theme.
  ASSERT_NE(game->room.find<panel_close_button>(), nullptr);
  const auto* close = game->room.find<panel_close_button>();
  // The 60 frames let the panel slide out completely; while it is open the wheel button does not
  // start a round.
  tap_at(close->x, close->y, 60);
  EXPECT_EQ(panel(), nullptr);
  const double bx = footer_wheel_button().x, by = footer_wheel_button().y;
  tap_at(bx, by, 0);
  EXPECT_EQ(game->settings_object().round_building_type, 3);
}

TEST_F(Purchase, TheRoundAfterThePurchasedOneDrawsAnOwnedBuildingAgain) {
  // 120 rounds at 80 cost 9600, so the money cannot run out and refuse a round.
  start({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 100000);
  wheel_button& w = footer_wheel_button();
  w.bought_type = 3;
  const auto inst = game->state.city_buildings;
  game_settings& s = game->settings_object();
  std::map<int, int> seen;
  for (int i = 0; i < 120; ++i) {
    game->state.city_buildings = inst;  // the city as the next visit rebuilds it
    // Calling the handlers without running frames keeps the same button in use for all 120 rounds.
    w.on_tap();
    w.on_release();
    ++seen[static_cast<int>(s.round_building_type)];
    // The first round must use the bought type and reset the field to -1; from the second on the
    // type is drawn at random.
    if (i == 0) {
      EXPECT_EQ(s.round_building_type, 3);
      EXPECT_EQ(w.bought_type, -1) << "used once";
    }
  }
  // With four owned buildings the chance that one never comes up in 119 draws is vanishingly
  // small.
  EXPECT_EQ(seen.size(), 4u) << "after the first round every owned building comes up";
  EXPECT_EQ(seen.count(4), 0u);
}

TEST_F(Purchase, RefusedPurchaseKeepsEverythingAndTheButtonRestsOneSecond) {
  // The 5000 covers the price of 710, so it is the Zoo's level that refuses the purchase.
  start({1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5000);  // the Zoo is still at level 1
  step();
  open_panel(3);
  press_action();
  EXPECT_FALSE(building_at(3).owned);
  EXPECT_EQ(game->state.building_money, 5000);
  ASSERT_NE(action(), nullptr);
  EXPECT_FALSE(action()->active);
  // press_action() has already run a frame since the refusal, so this stops just short of a full
  // second and the next three frames pass it.
  step(game->frame_rate() - 3);
  EXPECT_FALSE(action()->active);
  step(3);
  EXPECT_TRUE(action()->active);
  EXPECT_FALSE(Files::exists(save_dir / "player_data.ini")) << "nothing was saved";
}

TEST_F(Purchase, UpgradeToTwentyRemovesTheButtonAndTheBadgeNeverReturns) {
  // Plenty of money, so once level 20 is reached the lack of a further level is what keeps the
  // badge away.
  start({19, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1e6);
  step();
  EXPECT_TRUE(building_at(0).badge_shown);
  open_panel(0);
  EXPECT_EQ(action()->upgrade_price, 16760);
  press_action();
  EXPECT_EQ(building_at(0).level, 20);
  EXPECT_EQ(building_at(0).income, 72);
  EXPECT_EQ(game->state.building_money, 1e6 - 16760);
  EXPECT_EQ(action(), nullptr) << "no upgrade beyond 20";
  // Leaves time for the badge to be checked again after the upgrade.
  step(10);
  EXPECT_FALSE(building_at(0).badge_shown);
  const auto save = Files::read_ini(save_dir / "player_data.ini");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->get_string("Buildings", "lvl_b1", ""), "20");
  // The check value is made from the saved text "20" and a word for the building; here the level
  // and its check both count from 1.
  EXPECT_EQ(save->get_string("Buildings", "Ckecklvl1", ""), check_value(*game, "20", building_level_word(*game, 0)));
}

TEST_F(Purchase, UpgradeWithoutEnoughMoneyChangesNothing) {
  // One short of the 820 for level 2.
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 819);
  step();
  open_panel(0);
  press_action();
  EXPECT_EQ(building_at(0).level, 1);
  EXPECT_EQ(game->state.building_money, 819);
  ASSERT_NE(action(), nullptr);
  // Unlike a purchase refused for its requirements, which rests the button for a second, too
  // little money for an upgrade frees it straight away.
  EXPECT_TRUE(action()->active) << "active again on the next frame";
}

TEST_F(Purchase, UpgradeKeepsThePayoutProgress) {
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000);
  step();
  // Planted progress that a reset to 0 would visibly lose.
  building_at(1).elapsed_frames = building_at(1).progress_frames = 1234;
  open_panel(1);
  // Taken after the panel has opened, since the building goes on counting meanwhile.
  const double before = building_at(1).elapsed_frames;
  const auto frame = game->frame_number();
  press_action();
  EXPECT_EQ(building_at(1).level, 2);
  EXPECT_EQ(building_at(1).income, 50);
  // The frames run by the press itself are added, so the check holds however many press_action()
  // takes.
  EXPECT_EQ(building_at(1).elapsed_frames, before + static_cast<double>(game->frame_number() - frame))
      << "the progress is kept and counting goes on";
}

}  // namespace
}  // namespace wt::test
