// Screen flow, music, the back key, the OS pause, attribution and the ad network.
#include <gtest/gtest.h>

#include "city/buildings.h"
#include "city/goto_wheel.h"
#include "platform/files.h"
#include "shell/Device_Closeapp.h"
#include "shell/calc_time.h"
#include "shell/gg_settings.h"
#include "shell/init_game_area.h"
#include "shell/lang.h"
#include "shell/mouse_control.h"
#include "shell/play_room.h"
#include "shell_fixture.h"
#include "words/word_stores.h"

namespace wt {
namespace {

// Leaves the city for a round and comes back the way a finished round does.
void play_a_round(test::Run& run) {
  // The request takes effect during the next frame, hence the single frame before the screen is
  // checked. An ASSERT here leaves only this helper, not the test that called it.
  run.game->goto_screen(Screen::play);
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::play);
  run.frames(3);
  // Set while the play screen is still up, so that the entry into the city already finds the mark
  // of a played round.
  run.game->room.find<gg_settings>()->game_started = 1;
  run.game->goto_screen(Screen::happy_wheel);
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::happy_wheel);
}

TEST(Flow, FirstAndSecondEntryIntoTheCity) {
  test::Run run;
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::happy_wheel);
  gg_settings* s = run.game->room.find<gg_settings>();
  ASSERT_NE(s, nullptr);
  // Ids are copied out now because the objects are looked up afresh after the round; equal ids
  // then prove that the same objects survived both screen changes.
  const InstanceId settings_id = s->id();
  const InstanceId closeapp_id = run.game->room.find<Device_Closeapp>()->id();
  // First entry: the no-repeat lists are loaded next frame, attribution starts, vowel price set.
  EXPECT_EQ(s->alarm[0], 1);
  EXPECT_EQ(s->alarm[1], 1);
  EXPECT_EQ(run.count_log("attribution initialize"), 1);
  EXPECT_EQ(run.count_log("existing=0"), 1) << "no save file yet: a new user";
  EXPECT_EQ(run.count_log("attribution on_started_session"), 1);
  EXPECT_TRUE(run.game->room.exists<init_game_area>());
  EXPECT_EQ(run.game->room.count<calc_time>(), 1u);
  run.frames(1);
  EXPECT_EQ(s->alarm[0], -1);
  EXPECT_EQ(run.game->gs.vocal_cost, 200);
  const goto_wheel* button = run.game->room.find<goto_wheel>();
  ASSERT_NE(button, nullptr);
  // The footer takes its height from the wheel button, so the two must agree exactly.
  EXPECT_EQ(s->footery, button->y);
  EXPECT_GT(s->footery, run.game->room_height / 2) << "the footer stands at the bottom";

  play_a_round(run);
  // Second entry after a finished round: nothing of the first start again.
  s = run.game->room.find<gg_settings>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id(), settings_id) << "the settings object lives for the whole run";
  EXPECT_EQ(run.game->room.find<Device_Closeapp>()->id(), closeapp_id);
  EXPECT_EQ(run.game->room.count<gg_settings>(), 1u);
  EXPECT_EQ(run.game->room.count<mouseControl>(), 1u);
  EXPECT_EQ(run.game->room.count<calc_time>(), 1u);
  EXPECT_EQ(run.game->room.count<init_game_area>(), 1u);
  EXPECT_FALSE(run.game->room.exists<play_room>());
  EXPECT_EQ(s->alarm[0], -1) << "no-repeat lists are not reloaded";
  // The contrast with alarm[0] is the point: both are set on the first entry, but only this one is
  // set again on the second.
  EXPECT_EQ(s->alarm[1], 1) << "the vowel price is set at every entry";
  EXPECT_EQ(run.count_log("attribution initialize"), 1);
  EXPECT_EQ(run.count_log("attribution on_started_session"), 1);
}

TEST(Flow, FirstStartBuildsTheWordStoresAndALaterStartKnowsTheUser) {
  test::TempDir save;
  // Each run in this test gets the same save folder; that is what makes the later ones a second
  // start.
  auto same_save = [&](HeadlessOptions& o) { o.save_dir = save.path; };
  {
    // The inner block ends this run before its files are deleted and before another run opens the
    // folder.
    test::Run first(same_save);
    first.frames(2);
    EXPECT_TRUE(Files::exists(save.path / "player_data.ini"));
    auto zoo = load_theme_store(*first.game, 0);
    ASSERT_TRUE(zoo);
    EXPECT_FALSE(zoo->empty());
    EXPECT_EQ(first.count_log("existing=0"), 1);
  }
  // Lose a store: a later start (the save exists) must not rebuild the stores.
  for (const auto& e : std::filesystem::directory_iterator(save.path))
    if (e.path().filename().string().starts_with("zoo")) std::filesystem::remove(e.path());
  // Proves that the deletion really hit the store before the real check begins. No frame is run
  // here, so nothing of the start-up could have rebuilt it, and the temporary run lives until the
  // load has returned.
  ASSERT_FALSE(load_theme_store(*test::Run(same_save).game, 0));
  test::Run later(same_save);
  later.frames(2);
  EXPECT_EQ(later.count_log("existing=1"), 1);
  EXPECT_EQ(later.count_log("existing=0"), 0);
  // Still absent after the same two frames in which the first run had built it.
  EXPECT_FALSE(load_theme_store(*later.game, 0));
}

TEST(Flow, WheelScreenEntryLaysOutTheRoundAndDrawsItsLabels) {
  test::Run run;
  run.frames(2);
  // Has to be set before the screen change, since the round takes its category from it: 5 leads to
  // the text "bname5".
  run.game->room.find<gg_settings>()->btype = 5;
  run.game->goto_screen(Screen::play);
  run.frames(2);
  ASSERT_EQ(run.game->screen(), Screen::play);
  const play_room* pr = run.game->room.find<play_room>();
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(pr->kat, lang(run.game->gs, "bname5"));
  EXPECT_FALSE(pr->kat_spez.empty());
  EXPECT_EQ(pr->kat_spez.find("MISSING"), std::string::npos);
  EXPECT_FALSE(run.game->gs.search_word.empty());
  EXPECT_EQ(run.game->gs.list_search_id.size(), 56u);
  EXPECT_EQ(run.game->room.count<calc_time>(), 1u);
  // The recorder keeps what was drawn, so the labels are checked as they reach the canvas and not
  // just as fields of the room object.
  const RecordingCanvas& drawn = run.platform->recorder;
  EXPECT_TRUE(drawn.has_text(pr->kat));
  EXPECT_TRUE(drawn.has_text(pr->kat_spez));
  for (const char* art : {"wheel_bg", "board_wall", "hud_frame"}) EXPECT_NE(drawn.find_sprite(art), nullptr) << art;
}

TEST(Flow, WheelButtonTappedInTheCityOpensTheWheelScreen) {
  test::Run run;
  run.frames(2);
  const goto_wheel* button = run.game->room.find<goto_wheel>();
  ASSERT_NE(button, nullptr);
  // Copied before the tap, because the button belongs to the city and must not be read once the
  // screen has changed.
  const double price = button->value;
  EXPECT_GT(price, 0);
  run.platform->tap(run.game->frame_number() + 1, button->x, button->y);
  // Waits up to ten frames for the change and stops at the first frame that shows it, so the test
  // does not depend on how long the button takes to react.
  for (int i = 0; i < 10 && run.game->screen() != Screen::play; ++i) run.frames(1);
  EXPECT_EQ(run.game->screen(), Screen::play);
  EXPECT_EQ(run.game->gs.money_happy_wheel, 300 - price);
}

TEST(Flow, EachScreenPlaysItsMusicAndTheCityFadesIn) {
  test::Run run;
  run.frames(1);
  const HeadlessPlatform& p = *run.platform;
  EXPECT_TRUE(p.sound(SoundId::music_city).playing);
  EXPECT_TRUE(p.sound(SoundId::music_city).looped);
  EXPECT_FALSE(p.sound(SoundId::music_wheel).playing);
  // The fade starts at 0.05 and gains 0.05 a step. The first step comes in frame 2 (0.10), the
  // next one 60 frames later in frame 62 (0.15).
  EXPECT_DOUBLE_EQ(p.sound(SoundId::music_city).gain, 0.05);
  EXPECT_TRUE(p.power_saving);
  run.frames(1);  // the fade's first step, one frame after the entry
  EXPECT_NEAR(p.sound(SoundId::music_city).gain, 0.10, 1e-9);
  run.frames(59);
  EXPECT_NEAR(p.sound(SoundId::music_city).gain, 0.10, 1e-9);
  run.frames(1);  // one second later
  EXPECT_NEAR(p.sound(SoundId::music_city).gain, 0.15, 1e-9);
  double highest = 0;
  // From 0.15 it takes 17 more steps of 60 frames, 1020 in all, to reach 1.0; 1500 frames leave
  // room to see that it stays there. The highest gain is kept because an overshoot that is
  // corrected later would not show at the end.
  for (int i = 0; i < 60 * 25; ++i) {
    run.frames(1);
    highest = std::max(highest, p.sound(SoundId::music_city).gain);
  }
  EXPECT_DOUBLE_EQ(p.sound(SoundId::music_city).gain, 1.0);
  EXPECT_LE(highest, 1.0);
  EXPECT_EQ(run.game->room.find<init_game_area>()->alarm[0], -1) << "the fade stops at full gain";

  run.game->goto_screen(Screen::play);
  run.frames(1);
  EXPECT_TRUE(p.sound(SoundId::music_wheel).playing);
  EXPECT_TRUE(p.sound(SoundId::music_wheel).looped);
  EXPECT_FALSE(p.sound(SoundId::music_city).playing);
  EXPECT_DOUBLE_EQ(p.sound(SoundId::music_wheel).gain, 0.2);
  EXPECT_FALSE(p.power_saving) << "the display stays on during a round";
}

TEST(Flow, MusicSwitchedOffPlaysNothingOnEitherScreen) {
  test::Run run;
  // Must come before the first frame, as that frame enters the city and would start its music.
  run.game->room.find<gg_settings>()->music_off = 1;  // as the sound store would load it
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::happy_wheel);
  const HeadlessPlatform& p = *run.platform;
  run.game->goto_screen(Screen::play);
  run.frames(2);
  run.game->goto_screen(Screen::happy_wheel);
  run.frames(2);
  for (SoundId m : {SoundId::music_city, SoundId::music_wheel}) {
    EXPECT_FALSE(p.sound(m).playing) << sound_name(m);
    // The play count also catches a sound that was started and stopped again between the checks.
    EXPECT_EQ(p.sound(m).plays, 0) << sound_name(m);
  }
}

TEST(Flow, BackKeyTwiceShowsOneDialogAndNoKeepsTheGameRunning) {
  test::Run run;
  HeadlessPlatform& p = *run.platform;
  // Both keys fall inside the five frames below. The first opens the question; the second arrives
  // while is_open is 1 and must not add another.
  p.back_key(3);
  p.back_key(4);
  run.frames(5);
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0], lang(run.game->gs, "closeDialoge"));
  EXPECT_EQ(p.questions[0].find("MISSING"), std::string::npos);
  auto* closer = run.game->room.find<Device_Closeapp>();
  EXPECT_EQ(closer->is_open, 1);

  p.answer_dialog(p.last_dialog() + 7, true);  // someone else's dialog: not ours to act on
  run.frames(1);
  EXPECT_TRUE(run.game->running());
  EXPECT_EQ(closer->is_open, 1);

  // A "no" has to put is_open back to 0, or the back key pressed further down could not ask again.
  p.answer_dialog(p.last_dialog(), false);
  run.frames(1);
  EXPECT_TRUE(run.game->running());
  EXPECT_EQ(closer->is_open, 0);

  p.back_key(run.game->frame_number() + 1);
  run.frames(1);
  ASSERT_EQ(p.questions.size(), 2u) << "a later back key asks again";
  p.answer_dialog(p.last_dialog(), true);
  run.frames(1);
  EXPECT_FALSE(run.game->running());
}

TEST(Flow, OsPauseWritesTheListsAndResumeReloadsThem) {
  test::Run run;
  HeadlessPlatform& p = *run.platform;
  // The frames below are counted against these two marks: the runs end at frames 5, 15, 20 and 25,
  // so the pause falls in the second and the resume in the third.
  p.at(10, [&] { p.set_paused(true); });
  p.at(20, [&] { p.set_paused(false); });
  run.frames(5);
  gg_settings& s = *run.game->room.find<gg_settings>();
  s.list_fris = {"musiker3be", "model1be"};
  const auto words = run.game->files.save("words.ini");
  EXPECT_FALSE(Files::exists(words));
  run.frames(10);
  EXPECT_EQ(run.game->room.find<calc_time>()->go_to_pause, 1);
  EXPECT_EQ(run.count_log("PauseEnd"), 0);
  ASSERT_TRUE(Files::exists(words));
  // Overwritten in memory only, so the old words can come back at the end solely from the file
  // written at the pause.
  s.list_fris = {"changed while away"};
  // Two buildings while away: one counting, one with a payout waiting to be collected.
  auto city = run.game->room.all<buildings>();
  ASSERT_EQ(city.size(), 12u);
  city[0]->payout = 0;
  city[1]->payout = 1;
  // All four alarms are made idle first, so any other value after the resume was set by the resume
  // itself.
  for (buildings* b : {city[0], city[1]}) b->alarm[0] = b->alarm[1] = -1;
  run.frames(5);  // through the resume at frame 20
  EXPECT_EQ(city[0]->alarm[1], 1);
  EXPECT_EQ(city[0]->alarm[0], 2);
  EXPECT_EQ(city[1]->alarm[1], -1) << "a waiting payout is kept";
  EXPECT_EQ(city[1]->alarm[0], -1);
  run.frames(5);
  EXPECT_EQ(s.list_fris, (std::vector<std::string>{"musiker3be", "model1be"}));
  EXPECT_EQ(run.game->room.find<calc_time>()->go_to_pause, 0);
  EXPECT_EQ(run.count_log("PauseEnd"), 1);
  // One from the first start and one from the resume.
  EXPECT_EQ(run.count_log("attribution on_started_session"), 2);
  run.frames(10);
  EXPECT_EQ(run.count_log("PauseEnd"), 1) << "one resume, one report";
}

TEST(Flow, AdNetworkOnlyOnPhoneSystemsAndIdsNeverLogged) {
  const struct {
    OsType os;
    bool ads;
  } cases[] = {{OsType::desktop, false}, {OsType::android, true}, {OsType::ios, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(os_name(c.os));
    // Each system gets a run of its own, so log counts start from zero in every case.
    test::Run run([&](HeadlessOptions& o) { o.os = c.os; });
    run.frames(1);
    EXPECT_EQ(run.platform->ad_network.initialized(), c.ads);
    EXPECT_EQ(run.count_log("ads initialize"), c.ads ? 1 : 0);
    play_a_round(run);
    // Unlike attribution, which starts once per run, this is repeated: the first entry and the
    // return from the round make two.
    EXPECT_EQ(run.count_log("ads initialize"), c.ads ? 2 : 0) << "at every entry into the city";
    // None of the configured ids may appear in the debug log.
    for (const auto& [section, entries] : run.game->settings.ini.sections()) {
      // Only these two sections hold ids. Their values are searched as parts of each line, so an
      // id inside a longer message is found too.
      if (section != "ads" && section != "attribution") continue;
      for (const auto& [key, value] : entries)
        for (const auto& line : run.platform->log_lines)
          EXPECT_EQ(line.find(value), std::string::npos) << section << "." << key << " in: " << line;
    }
  }
}

}  // namespace
}  // namespace wt
