// The start screen: shown on the city's entries until a round has ended, its start button
// putting the city in play, its legal links opening their pages.
#include "screens_fixture.h"

#include "city/detail_panel.h"
#include "core/service_config.h"

namespace wt::test {
namespace {

using StartScreen = ScreensFixture;

TEST_F(StartScreen, ShownOnEntriesOfARunUntilARoundHasEnded) {
  start();
  ASSERT_NE(find<start_screen>(), nullptr);
  ASSERT_NE(find<start_button>(), nullptr);
  std::vector<int> types;
  for (const legal_link* l : game->room.all<legal_link>()) {
    EXPECT_FALSE(l->follows_popup);
    EXPECT_GT(l->y, find<start_button>()->y) << "the links stand below the button";
    types.push_back(l->type);
  }
  EXPECT_EQ(types, (std::vector<int>{1, 2, 3}));
  // Centred, two button heights (at its doubled scale) above the bottom edge.
  EXPECT_DOUBLE_EQ(find<start_button>()->x, 720);
  EXPECT_DOUBLE_EQ(find<start_button>()->y, game->room_height - 2 * 100 * 2);

  // Back in the city without a finished round (no round can end before the start button is
  // tapped, but the rule is the flag's): the start screen greets again.
  game->goto_screen(Screen::city);
  step(3);
  EXPECT_NE(find<start_screen>(), nullptr);

  // A round has ended: the next entry goes straight into the city.
  settings().started = 1;
  game->goto_screen(Screen::city);
  step(3);
  EXPECT_EQ(find<start_screen>(), nullptr);
  EXPECT_EQ(find<start_button>(), nullptr);
  EXPECT_EQ(game->room.count<legal_link>(), 0u);
}

TEST_F(StartScreen, TheButtonPutsTheCityInPlayAndRechecksTheBadges) {
  start();
  restart();  // not the first start: no tutorial in the way
  ASSERT_EQ(find<tutorial_panel>(), nullptr);
  building* zoo = game->room.get<building>(game->state.city_buildings.at(0));
  ASSERT_NE(zoo, nullptr);

  // The start screen swallows a tap on a building behind it.
  tap_at(zoo->centre_x(), zoo->centre_y());
  EXPECT_EQ(find<detail_panel>(), nullptr);

  // Money that arrived after the badges were checked shows only after the start button.
  game->state.building_money = 1e7;
  step(3);
  EXPECT_FALSE(zoo->badge_shown);
  ASSERT_TRUE(platform->recorder.has_text("Start Game"));
  tap_on(find<start_button>(), 0);
  EXPECT_EQ(find<start_screen>(), nullptr);
  EXPECT_EQ(find<start_button>(), nullptr);
  EXPECT_EQ(game->room.count<legal_link>(), 0u);
  step(1);
  EXPECT_TRUE(zoo->badge_shown) << "the start button has every building check its badge";
  for (InstanceId id : game->state.city_buildings) {
    const building* b = game->room.get<building>(id);
    if (b->owned) {
      EXPECT_TRUE(b->badge_shown) << b->name;
    }
  }

  tap_at(zoo->centre_x(), zoo->centre_y());
  EXPECT_NE(find<detail_panel>(), nullptr) << "the city is usable";
}

TEST_F(StartScreen, CoversTheCityWhichIsNotDrawnBehindIt) {
  start();
  step(1);
  const RecordingCanvas& drawn = platform->recorder;
  EXPECT_EQ(drawn.count_sprite("b_zoo"), 0u) << "hidden behind the start screen";
  EXPECT_EQ(drawn.count_sprite("city_street"), 0u);
  EXPECT_EQ(drawn.count_sprite("start_bg"), 1u);
  EXPECT_TRUE(drawn.has_text("Start Game"));
  tap_on(find<start_button>(), 0);
  EXPECT_EQ(drawn.count_sprite("b_zoo"), 1u);
  EXPECT_EQ(drawn.count_sprite("city_street"), 4u);
}

TEST_F(StartScreen, TheButtonSpeaksTheInterfaceLanguage) {
  const struct {
    const char* lang;
    const char* label;
  } cases[] = {{"en", "Start Game"}, {"de", "Spiel starten"}, {"fr", "Start Game"}};
  for (const auto& c : cases) {
    start(c.lang);
    EXPECT_TRUE(platform->recorder.has_text(c.label)) << c.lang;
  }
}

TEST_F(StartScreen, ALinkOpensItsConfiguredPageAndLeavesTheScreen) {
  start();
  for (int type = 1; type <= 3; ++type) {
    const legal_link* link = nullptr;
    for (const legal_link* l : game->room.all<legal_link>())
      if (l->type == type) link = l;
    ASSERT_NE(link, nullptr) << type;
    tap_on(link);
    ASSERT_EQ(platform->opened_urls.size(), static_cast<std::size_t>(type));
    EXPECT_EQ(platform->opened_urls.back(), legal_page(game->settings, type));
    EXPECT_EQ(platform->opened_urls.back().rfind("https://", 0), 0u);
    EXPECT_NE(find<start_screen>(), nullptr) << "the start screen stays";
  }
  EXPECT_EQ(platform->opened_urls,
            (std::vector<std::string>{game->settings.get("legal", "terms"), game->settings.get("legal", "imprint"),
                                      game->settings.get("legal", "privacy")}));
}

TEST_F(StartScreen, ALinkWithoutAWebAddressOpensNothing) {
  start();
  // A setting that is not a web page (a local file here) is never handed to the platform.
  game->settings.ini.set("legal", "imprint", "file:///etc/passwd");
  for (const legal_link* l : game->room.all<legal_link>())
    if (l->type == 2) tap_on(l);
  EXPECT_TRUE(platform->opened_urls.empty());
  EXPECT_TRUE(platform->log_contains("legal link 2: no web address configured"));
}

}  // namespace
}  // namespace wt::test
