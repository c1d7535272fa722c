// Screen flow, music, the back key, the OS pause, attribution and the ad network.
#include <gtest/gtest.h>

#include "app/start_button.h"
#include "city/building.h"
#include "city/tutorial_panel.h"
#include "city/wheel_button.h"
#include "engine/files.h"
#include "app/back_key_guard.h"
#include "app/pause_watcher.h"
#include "core/game_settings.h"
#include "app/city_screen.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "app/wheel_screen.h"
#include "shipped_game_fixture.h"
#include "words/word_stores.h"

namespace wt {
namespace {

// Leaves the city for a round and comes back the way a finished round does.
void play_a_round(test::Run& run) {
  // The change is only requested here and happens during the next frame, hence one frame before
  // each check. A failed assertion leaves just this helper, not the test that called it.
  run.game->goto_screen(Screen::wheel);
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::wheel);
  run.frames(3);
  // Set before the change is requested, so the flag is already in place when the city is entered.
  run.game->settings_object().started = 1;
  run.game->goto_screen(Screen::city);
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::city);
}

// Compares the start-up work of the first entry with that of a return from a round: what runs
// once, what runs each time, and which objects survive the screen change without being doubled.
TEST(Flow, FirstAndSecondEntryIntoTheCity) {
  test::Run run;
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::city);
  game_settings* s = run.game->room.find<game_settings>();
  ASSERT_NE(s, nullptr);
  // The ids are kept as values, since they can be compared after the round even if the objects
  // behind the pointers were replaced.
  const InstanceId settings_id = s->id();
  const InstanceId closeapp_id = run.game->room.find<back_key_guard>()->id();
  // First entry: the no-repeat lists are loaded next frame, attribution starts, vowel price set.
  EXPECT_EQ(s->timer(game_settings_timer::load_no_repeat_lists), 1);
  // A timer at 1 runs out in the next frame and reads -1 once it is idle. That is why the price is
  // checked only after one more frame.
  EXPECT_EQ(s->timer(game_settings_timer::set_vowel_price), 1);
  EXPECT_EQ(run.count_log("attribution initialize"), 1);
  EXPECT_EQ(run.count_log("existing=0"), 1) << "no save file yet: a new user";
  EXPECT_EQ(run.count_log("attribution on_started_session"), 1);
  EXPECT_TRUE(run.game->room.exists<city_screen_controller>());
  EXPECT_EQ(run.game->room.count<pause_watcher>(), 1u);
  run.frames(1);
  EXPECT_EQ(s->timer(game_settings_timer::load_no_repeat_lists), -1);
  EXPECT_EQ(run.game->state.vowel_price, 200);
  const wheel_button* button = run.game->room.find<wheel_button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(s->footer_y, button->y);
  // Vertical positions grow downwards, so a value above half the room height lies in the lower
  // half.
  EXPECT_GT(s->footer_y, run.game->room_height / 2) << "the footer stands at the bottom";

  play_a_round(run);
  // Second entry after a finished round: nothing of the first start again.
  s = run.game->room.find<game_settings>();
  // The lookup is made afresh, because the old pointer would dangle if the object had been
  // rebuilt.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id(), settings_id) << "the settings object lives for the whole run";
  EXPECT_EQ(run.game->room.find<back_key_guard>()->id(), closeapp_id);
  EXPECT_EQ(run.game->room.count<game_settings>(), 1u);
  EXPECT_EQ(run.game->room.count<tap_dispatcher>(), 1u);
  EXPECT_EQ(run.game->room.count<pause_watcher>(), 1u);
  EXPECT_EQ(run.game->room.count<city_screen_controller>(), 1u);
  EXPECT_FALSE(run.game->room.exists<wheel_screen_controller>());
  EXPECT_EQ(s->timer(game_settings_timer::load_no_repeat_lists), -1) << "no-repeat lists are not reloaded";
  EXPECT_EQ(s->timer(game_settings_timer::set_vowel_price), 1) << "the vowel price is set at every entry";
  // The log counts cover the whole run, so a count still at 1 proves that the second entry added
  // nothing.
  EXPECT_EQ(run.count_log("attribution initialize"), 1);
  EXPECT_EQ(run.count_log("attribution on_started_session"), 1);
}

// Three runs share one save folder: the first creates the stores, the second only confirms that
// one is gone, and the third starts with the save still there. The save, not the state of the
// stores, must decide whether they are built.
TEST(Flow, FirstStartBuildsTheWordStoresAndALaterStartKnowsTheUser) {
  test::TempDir save;
  // The folder is declared outside the runs and outlives them, which lets a later run find what an
  // earlier one wrote.
  auto same_save = [&](HeadlessOptions& o) { o.save_dir = save.path; };
  {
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
  // This temporary run plays no frame and ends with the statement. It proves the removal worked,
  // without which the last check would mean nothing.
  ASSERT_FALSE(load_theme_store(*test::Run(same_save).game, 0));
  test::Run later(same_save);
  later.frames(2);
  EXPECT_EQ(later.count_log("existing=1"), 1);
  EXPECT_EQ(later.count_log("existing=0"), 0);
  // The store is still absent after two frames of play, so the start did not quietly rebuild it.
  EXPECT_FALSE(load_theme_store(*later.game, 0));
}

TEST(Flow, WheelScreenEntryLaysOutTheRoundAndDrawsItsLabels) {
  test::Run run;
  run.frames(2);
  // Chosen before the screen change, as the entry derives the category from it: type 5 must give
  // the text of key bname5.
  run.game->settings_object().round_building_type = 5;
  run.game->goto_screen(Screen::wheel);
  run.frames(2);
  ASSERT_EQ(run.game->screen(), Screen::wheel);
  const wheel_screen_controller* pr = run.game->room.find<wheel_screen_controller>();
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(run.game->state.category_label, text_for(run.game->state, "bname5"));
  EXPECT_FALSE(run.game->state.subcategory_label.empty());
  // A key without a text yields a line beginning with MISSING, so this catches a subcategory whose
  // key is not in the language file.
  EXPECT_EQ(run.game->state.subcategory_label.find("MISSING"), std::string::npos);
  EXPECT_FALSE(run.game->state.round_word.empty());
  EXPECT_EQ(run.game->state.board_tiles.size(), 56u);
  EXPECT_EQ(run.game->room.count<pause_watcher>(), 1u);
  // The recorder shows what was really drawn, so a label that is set in the state but never
  // painted still fails.
  const RecordingCanvas& drawn = run.platform->recorder;
  EXPECT_TRUE(drawn.has_text(run.game->state.category_label));
  EXPECT_TRUE(drawn.has_text(run.game->state.subcategory_label));
  for (const char* art : {"wheel_bg", "board_wall", "hud_frame"}) EXPECT_NE(drawn.find_sprite(art), nullptr) << art;
}

TEST(Flow, WheelButtonTappedInTheCityOpensTheWheelScreen) {
  test::Run run;
  run.frames(2);
  // A first start: the start button, then the tutorial behind it, are tapped away.
  const start_button* start = run.game->room.find<start_button>();
  ASSERT_NE(start, nullptr);
  // Taps are queued for a coming frame, here the next one. The three frames that follow let the
  // tap arrive and its effects settle before the next step.
  run.platform->tap(run.game->frame_number() + 1, start->x, start->y);
  run.frames(3);
  // 720 is the middle of the 1440 units across. The panel has to be gone before the wheel button
  // is tapped, which the assertion below makes sure of.
  run.platform->tap(run.game->frame_number() + 1, 720, 1000);
  run.frames(3);
  ASSERT_FALSE(run.game->room.exists<tutorial_panel>());
  const wheel_button* button = run.game->room.find<wheel_button>();
  ASSERT_NE(button, nullptr);
  // Copied now, because the button may no longer exist once the wheel screen is open.
  const double price = button->value;
  EXPECT_GT(price, 0);
  run.platform->tap(run.game->frame_number() + 1, button->x, button->y);
  // The wait is capped at ten frames, so a tap without effect ends in a failed check and not in an
  // endless loop.
  for (int i = 0; i < 10 && run.game->screen() != Screen::wheel; ++i) run.frames(1);
  EXPECT_EQ(run.game->screen(), Screen::wheel);
  // The price is taken from a balance of 300, so a button costing 100 would leave 200.
  EXPECT_EQ(run.game->state.wheel_money, 300 - price);
}

// The city music starts at 0.05 and rises by 0.05 per step, the first step one frame after the
// entry and the others 60 frames apart.
TEST(Flow, EachScreenPlaysItsMusicAndTheCityFadesIn) {
  test::Run run;
  run.frames(1);
  const HeadlessPlatform& p = *run.platform;
  EXPECT_TRUE(p.sound(SoundId::music_city).playing);
  EXPECT_TRUE(p.sound(SoundId::music_city).looped);
  EXPECT_FALSE(p.sound(SoundId::music_wheel).playing);
  EXPECT_DOUBLE_EQ(p.sound(SoundId::music_city).gain, 0.05);
  EXPECT_TRUE(p.power_saving);
  run.frames(1);  // the fade's first step, one frame after the entry
  EXPECT_NEAR(p.sound(SoundId::music_city).gain, 0.10, 1e-9);
  // One frame short of a full second the gain must not have moved; the next frame brings the step.
  run.frames(59);
  EXPECT_NEAR(p.sound(SoundId::music_city).gain, 0.10, 1e-9);
  run.frames(1);  // one second later
  EXPECT_NEAR(p.sound(SoundId::music_city).gain, 0.15, 1e-9);
  double highest = 0;
  // From 0.15 to 1.0 takes 17 steps, or 1020 frames. The loop runs 1500, so it also covers the
  // time after the fade should have ended.
  for (int i = 0; i < 60 * 25; ++i) {
    run.frames(1);
    // The peak is tracked every frame because repeated adding of 0.05 could overshoot for a
    // moment, which the final gain alone would not show.
    highest = std::max(highest, p.sound(SoundId::music_city).gain);
  }
  EXPECT_DOUBLE_EQ(p.sound(SoundId::music_city).gain, 1.0);
  EXPECT_LE(highest, 1.0);
  EXPECT_EQ(run.game->room.find<city_screen_controller>()->timer(city_screen_controller_timer::music_fade_in), -1)
      << "the fade stops at full gain";

  run.game->goto_screen(Screen::wheel);
  run.frames(1);
  EXPECT_TRUE(p.sound(SoundId::music_wheel).playing);
  EXPECT_TRUE(p.sound(SoundId::music_wheel).looped);
  EXPECT_FALSE(p.sound(SoundId::music_city).playing);
  EXPECT_DOUBLE_EQ(p.sound(SoundId::music_wheel).gain, 0.2);
  EXPECT_FALSE(p.power_saving) << "the display stays on during a round";
}

TEST(Flow, MusicSwitchedOffPlaysNothingOnEitherScreen) {
  test::Run run;
  // It has to be set before the first frame, since entering the city is what starts the music.
  run.game->settings_object().music_off = 1;  // as the sound store would load it
  run.frames(1);
  ASSERT_EQ(run.game->screen(), Screen::city);
  const HeadlessPlatform& p = *run.platform;
  run.game->goto_screen(Screen::wheel);
  run.frames(2);
  run.game->goto_screen(Screen::city);
  run.frames(2);
  for (SoundId m : {SoundId::music_city, SoundId::music_wheel}) {
    EXPECT_FALSE(p.sound(m).playing) << sound_name(m);
    // The play count also catches a sound that was started and stopped again between two checks.
    EXPECT_EQ(p.sound(m).plays, 0) << sound_name(m);
  }
}

// The guard's open flag makes the second key press ask nothing, and only an answer to its own
// dialog clears it. After a no the question can be asked again; a yes ends the game.
TEST(Flow, BackKeyTwiceShowsOneDialogAndNoKeepsTheGameRunning) {
  test::Run run;
  HeadlessPlatform& p = *run.platform;
  p.back_key(3);
  p.back_key(4);
  run.frames(5);
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0], text_for(run.game->state, "closeDialoge"));
  EXPECT_EQ(p.questions[0].find("MISSING"), std::string::npos);
  auto* closer = run.game->room.find<back_key_guard>();
  EXPECT_TRUE(closer->question_open);

  // The shifted number belongs to no dialog of this game. Even a yes to it must neither quit nor
  // close the open question.
  p.answer_dialog(p.last_dialog() + 7, true);  // someone else's dialog: not ours to act on
  run.frames(1);
  EXPECT_TRUE(run.game->running());
  EXPECT_TRUE(closer->question_open);

  p.answer_dialog(p.last_dialog(), false);
  run.frames(1);
  EXPECT_TRUE(run.game->running());
  EXPECT_FALSE(closer->question_open);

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
  // Both callbacks are tied to frame numbers, so the checks below depend on the running total: 5
  // frames, then 15, 20, 25 and 35.
  p.at(10, [&] { p.set_paused(true); });
  p.at(20, [&] { p.set_paused(false); });
  run.frames(5);
  game_settings& s = run.game->settings_object();
  s.no_repeat_list(8) = {"musiker3be", "model1be"};
  const auto words = run.game->files.save("words.ini");
  // Confirms that the file is absent before the pause, so finding it later shows that the pause
  // wrote it.
  EXPECT_FALSE(Files::exists(words));
  run.frames(10);
  EXPECT_EQ(run.game->room.find<pause_watcher>()->paused, 1);
  EXPECT_EQ(run.count_log("PauseEnd"), 0);
  ASSERT_TRUE(Files::exists(words));
  // Changes memory only. If the resume did not read the file again, this value would survive and
  // the comparison further down would fail.
  s.no_repeat_list(8) = {"changed while away"};
  // Two buildings while away: one counting, one with a payout waiting to be collected.
  auto city = run.game->room.all<building>();
  // Stops the test before the indexing below if the city is not complete.
  ASSERT_EQ(city.size(), 12u);
  // Both buildings get idle timers, so any value other than -1 after the resume was set by the
  // resume. Only the one without a payout may start counting again.
  city[0]->payout = 0;
  city[1]->payout = 1;
  for (building* b : {city[0], city[1]})
    b->timer(building_timer::count_interval) = b->timer(building_timer::elapsed_from_stamp) = -1;
  run.frames(5);  // through the resume at frame 20
  EXPECT_EQ(city[0]->timer(building_timer::elapsed_from_stamp), 1);
  EXPECT_EQ(city[0]->timer(building_timer::count_interval), 2);
  EXPECT_EQ(city[1]->timer(building_timer::elapsed_from_stamp), -1) << "a waiting payout is kept";
  EXPECT_EQ(city[1]->timer(building_timer::count_interval), -1);
  // The reload is checked a few frames after the resume, which leaves time for work the resume
  // puts off.
  run.frames(5);
  EXPECT_EQ(s.no_repeat_list(8), (std::vector<std::string>{"musiker3be", "model1be"}));
  EXPECT_EQ(run.game->room.find<pause_watcher>()->paused, 0);
  EXPECT_EQ(run.count_log("PauseEnd"), 1);
  // One session comes from the start and the second from the resume.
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
    // The system is set in the options because the choice about ads is made as the game starts and
    // enters the city.
    test::Run run([&](HeadlessOptions& o) { o.os = c.os; });
    run.frames(1);
    EXPECT_EQ(run.platform->ad_network.initialized(), c.ads);
    EXPECT_EQ(run.count_log("ads initialize"), c.ads ? 1 : 0);
    // The round brings a second entry into the city, which on a phone system starts the ad network
    // again.
    play_a_round(run);
    EXPECT_EQ(run.count_log("ads initialize"), c.ads ? 2 : 0) << "at every entry into the city";
    // None of the configured ids may appear in the debug log.
    for (const auto& [section, entries] : run.game->settings.ini.sections()) {
      // Only these two sections hold ids. Values from other sections may well turn up in ordinary
      // log lines.
      if (section != "ads" && section != "attribution") continue;
      for (const auto& [key, value] : entries)
        for (const auto& line : run.platform->log_lines)
          EXPECT_EQ(line.find(value), std::string::npos) << section << "." << key << " in: " << line;
    }
  }
}

}  // namespace
}  // namespace wt
