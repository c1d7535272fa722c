// The pause popup: one at a time, sliding in and out with everything on it, its switches
// stored in sound.ini and acting on the city music at once.
#include "screens_fixture.h"

#include "app/dev_money_button.h"
#include "city/detail_panel.h"
#include "core/service_config.h"
#include "round/round_end.h"

namespace wt::test {
namespace {

using PausePopup = ScreensFixture;

TEST_F(PausePopup, OneAtATimeAndClosedWithEverythingOnIt) {
  start();
  enter_city();
  const pause_button* button = find<pause_button>();
  ASSERT_NE(button, nullptr);
  EXPECT_DOUBLE_EQ(button->x, 1440 - pause_button::edge_gap - 65);
  EXPECT_DOUBLE_EQ(button->y, pause_button::edge_gap + 65);

  // Two quick taps: the second lands while the first popup's blocker exists.
  platform->tap(next_frame(), button->x, button->y);
  platform->tap(next_frame() + 3, button->x, button->y);
  step(8);
  EXPECT_EQ(game->room.count<pause_popup>(), 1u);
  EXPECT_EQ(game->room.count<pause_blocker>(), 1u);
  step(50);
  const pause_popup* popup = find<pause_popup>();
  ASSERT_EQ(popup->phase, pause_popup::Phase::open);
  EXPECT_NEAR(popup->y, game->room_height / 2, 1e-9) << "slid in to the screen centre";
  // The switches 200 above its centre, 25 from the centre line; the links in a column.
  const music_switch* music = find<music_switch>();
  const effects_switch* effects = find<effects_switch>();
  EXPECT_DOUBLE_EQ(music->y, popup->y - 200);
  EXPECT_DOUBLE_EQ(music->x + music->half_width(), popup->x - 25);
  EXPECT_DOUBLE_EQ(effects->x - effects->half_width(), popup->x + 25);
  std::vector<double> link_dy;
  for (const legal_link* l : game->room.all<legal_link>()) {
    EXPECT_TRUE(l->follows_popup);
    link_dy.push_back((l->y - music->bottom()) / legal_link::link_height);
  }
  EXPECT_EQ(link_dy, (std::vector<double>{1.5, 2.75, 4}));
  EXPECT_EQ(game->room.count<dev_wheel_money_button>(), dev_buttons_placed ? 1u : 0u);

  // The pause button under the blocker stays inert while the popup is open.
  tap_on(button, 50);
  EXPECT_EQ(game->room.count<pause_popup>(), 1u);

  // Pressing the close button and sliding off it does nothing; a full tap slides it out.
  const pause_close_button* close = find<pause_close_button>();
  platform->press(next_frame(), close->x, close->y);
  platform->release(next_frame() + 1, 100, 2000);
  step(3);
  EXPECT_EQ(find<pause_popup>()->phase, pause_popup::Phase::open);
  tap_on(find<pause_close_button>(), 0);
  EXPECT_EQ(find<pause_popup>()->phase, pause_popup::Phase::sliding_out);
  step(45);
  EXPECT_EQ(find<pause_popup>(), nullptr);
  for (auto n : {game->room.count<pause_blocker>(), game->room.count<pause_close_button>(),
                 game->room.count<music_switch>(), game->room.count<effects_switch>(), game->room.count<legal_link>()})
    EXPECT_EQ(n, 0u);

  // Closed, it opens again.
  open_pause_popup();
}

// Armed by a press slid off, the button used to act on a later release under an open detail
// panel, whose blocker had taken that release's press: two popups at once.
TEST_F(PausePopup, AnArmedButtonDoesNotOpenThePopupOverADetailPanel) {
  start();
  enter_city();
  const pause_button* button = find<pause_button>();
  ASSERT_NE(button, nullptr);
  platform->press(next_frame(), button->x, button->y);
  platform->release(next_frame() + 1, 720, 1200);  // slid off: nothing opens
  step(3);
  ASSERT_EQ(find<pause_popup>(), nullptr);
  building* zoo = nullptr;
  for (building* b : game->room.all<building>())
    if (b->building_type == 0) zoo = b;
  ASSERT_NE(zoo, nullptr);
  tap_at(zoo->centre_x(), zoo->centre_y(), 30);
  ASSERT_NE(find<detail_panel>(), nullptr);
  tap_at(button->x, button->y, 50);
  EXPECT_EQ(find<pause_popup>(), nullptr);
  EXPECT_EQ(find<pause_blocker>(), nullptr);
  EXPECT_NE(find<detail_panel>(), nullptr);
}

// The popup slides in from above the screen on a back-in-out curve: it first draws back up,
// then overshoots the centre and settles there, in 40 frames; sliding out is the way back.
TEST_F(PausePopup, SlidesInAndOutOnABackInOutCurve) {
  start();
  enter_city();
  const pause_button* button = find<pause_button>();
  platform->tap(next_frame(), button->x, button->y);
  step(2);
  const pause_popup* popup = find<pause_popup>();
  ASSERT_NE(popup, nullptr);
  const double h = game->room_height;
  double lowest = popup->y, highest = popup->y;
  int frames = 0;
  while (popup->phase == pause_popup::Phase::sliding_in && frames < 100) {
    step(1), ++frames;
    lowest = std::min(lowest, popup->y);
    highest = std::max(highest, popup->y);
  }
  EXPECT_NEAR(frames, 1 / pause_popup::slide_step, 1.5);
  EXPECT_LT(lowest, -h) << "draws back first";
  EXPECT_GT(highest, h / 2) << "overshoots the centre";
  EXPECT_DOUBLE_EQ(popup->y, h / 2);
  // Halfway through the slide the curve is halfway too: -h + 1.5 h / 2.
  tap_on(find<pause_close_button>(), 0);
  ASSERT_EQ(popup->phase, pause_popup::Phase::sliding_out);
  while (popup->easing > 0.5 + 1e-9) step(1);
  EXPECT_NEAR(popup->y, h / 2 - h / 2, 1e-6);
}

TEST_F(PausePopup, ThePopupLinksOpenTheirPages) {
  start();
  enter_city();
  open_pause_popup();
  for (const legal_link* l : game->room.all<legal_link>()) tap_on(l);
  EXPECT_EQ(platform->opened_urls,
            (std::vector<std::string>{legal_page(game->settings, 1), legal_page(game->settings, 2),
                                      legal_page(game->settings, 3)}));
}

TEST_F(PausePopup, MusicOffStopsTheCityMusicAtOnceAndOnPlaysItAgain) {
  start();
  enter_city();
  ASSERT_TRUE(city_music_playing());
  open_pause_popup();
  EXPECT_EQ(find<music_switch>()->image_index, 0) << "shows on";
  const int plays = platform->sound(SoundId::music_city).plays;

  platform->tap(next_frame(), find<music_switch>()->x, find<music_switch>()->y);
  step(1);  // the press: the tap handler runs at this frame's end
  EXPECT_FALSE(city_music_playing());
  EXPECT_EQ(settings().music_off, 1);
  EXPECT_EQ(find<music_switch>()->image_index, 1) << "shows off";
  step(5);
  EXPECT_FALSE(city_music_playing()) << "the fade-in does not bring it back";

  tap_on(find<music_switch>());
  EXPECT_TRUE(city_music_playing());
  EXPECT_TRUE(platform->sound(SoundId::music_city).looped);
  EXPECT_EQ(platform->sound(SoundId::music_city).plays, plays + 1) << "started again from the beginning";
  EXPECT_EQ(settings().music_off, 0);
  EXPECT_EQ(settings().effects_off, 0) << "the music switch leaves effects alone";
}

TEST_F(PausePopup, TheSwitchesSurviveARoundAndARestart) {
  start();
  enter_city();
  open_pause_popup();
  tap_on(find<music_switch>());
  tap_on(find<effects_switch>());
  ASSERT_EQ(settings().music_off, 1);
  ASSERT_EQ(settings().effects_off, 1);

  // Off to the wheel screen and back: no music on either.
  game->goto_screen(Screen::wheel);
  step(3);
  EXPECT_FALSE(platform->sound(SoundId::music_wheel).playing);
  EXPECT_FALSE(city_music_playing());
  // Left as the leave dialog leaves it: a round still open would be put back at the restart.
  end_round(*game, false);
  step(3);
  EXPECT_FALSE(city_music_playing());

  restart();
  EXPECT_EQ(settings().music_off, 1);
  EXPECT_EQ(settings().effects_off, 1);
  EXPECT_FALSE(city_music_playing());
  enter_city();
  open_pause_popup();
  EXPECT_EQ(find<music_switch>()->image_index, 1) << "the switch shows the stored state";
  EXPECT_EQ(find<effects_switch>()->image_index, 1);

  // And back on: stored as well.
  tap_on(find<music_switch>());
  tap_on(find<effects_switch>());
  restart();
  EXPECT_EQ(settings().music_off, 0);
  EXPECT_EQ(settings().effects_off, 0);
  EXPECT_TRUE(city_music_playing());
}

TEST_F(PausePopup, DevelopmentButtonsAddMoneyWithoutSaving) {
  start();
  enter_city();
  const double wheel = game->state.wheel_money, buildings = game->state.building_money;
  auto& w = game->room.create<dev_wheel_money_button>(300, 1000);
  auto& b = game->room.create<dev_building_money_button>(1100, 1000);
  w.on_tap();
  b.on_tap();
  b.on_tap();
  EXPECT_EQ(game->state.wheel_money, wheel + 500);
  EXPECT_EQ(game->state.building_money, buildings + 1000);
  restart();
  EXPECT_EQ(game->state.wheel_money, wheel) << "nothing was saved";
  EXPECT_EQ(game->state.building_money, buildings);
}

}  // namespace
}  // namespace wt::test
