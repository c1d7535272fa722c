// The app's life on a phone, through pushed SDL app events: going to the background is the OS
// pause (lists written, sounds paused, payouts recounted on return), the system ending the app
// writes the lists first, a low-memory warning frees the textures, a render reset has them
// made again, and nothing is drawn while the app is in the background.
#include <gtest/gtest.h>

#include <chrono>

#include "app/pause_watcher.h"
#include "core/game_settings.h"
#include "engine/files.h"
#include "phone_fixture.h"
#include "render/render_fixture.h"
#include "words/word_select.h"

namespace wt::test {
namespace {

const std::vector<std::string> before{"musiker3be", "model1be"};

struct CityRun : PhoneRun {
  explicit CityRun(bool audio = false) : PhoneRun(audio) {
    if (!platform) return;
    EXPECT_TRUE(run_until([&] { return game->screen() == Screen::city && city_building(0); }));
    frames(3);
    settings().no_repeat_list(8) = before;
  }
  game_settings& settings() { return game->settings_object(); }
  std::filesystem::path words() const { return save_dir / "words.ini"; }
  // The lists as words.ini holds them, read the game's own way.
  std::vector<std::string> stored_list() {
    const auto now = settings().no_repeat_list(8);
    settings().no_repeat_list(8) = {"not read"};
    load_no_repeat_lists(*game);
    auto stored = settings().no_repeat_list(8);
    settings().no_repeat_list(8) = now;
    return stored;
  }
};

TEST(Lifecycle, TheBackgroundIsTheOsPauseAndTheForegroundItsEnd) {
  CityRun run(/*audio=*/true);
  ASSERT_TRUE(run.platform);
  run.game->platform.play_sound(SoundId::music_city, true);
  ASSERT_FALSE(Files::exists(run.words()));
  // Two buildings while away: one counting, one with a payout waiting to be collected.
  building& counting = *run.city_building(0);
  building& waiting = *run.city_building(1);
  counting.payout = 0;
  waiting.payout = 1;

  PhoneRun::app_event(SDL_APP_WILLENTERBACKGROUND);
  // Written as the system said so, before another frame: iOS may suspend the app right away.
  ASSERT_TRUE(Files::exists(run.words()));
  EXPECT_EQ(run.stored_list(), before);
  PhoneRun::app_event(SDL_APP_DIDENTERBACKGROUND);
  run.frames(1);
  EXPECT_TRUE(run.platform->os_paused());
  EXPECT_TRUE(run.platform->sounds_paused());
  EXPECT_EQ(run.game->room.find<pause_watcher>()->paused, 1);

  run.settings().no_repeat_list(8) = {"changed while away"};
  for (building* b : {&counting, &waiting})
    b->timer(building_timer::count_interval) = b->timer(building_timer::elapsed_from_stamp) = -1;
  run.frames(3);
  PhoneRun::app_event(SDL_APP_WILLENTERFOREGROUND);
  PhoneRun::app_event(SDL_APP_DIDENTERFOREGROUND);
  run.frames(1);
  EXPECT_FALSE(run.platform->os_paused());
  EXPECT_FALSE(run.platform->sounds_paused());
  EXPECT_EQ(run.game->room.find<pause_watcher>()->paused, 0);
  EXPECT_EQ(counting.timer(building_timer::elapsed_from_stamp), 1) << "the payout countdown restarts";
  EXPECT_EQ(counting.timer(building_timer::count_interval), 2);
  EXPECT_EQ(waiting.timer(building_timer::elapsed_from_stamp), -1) << "a waiting payout is kept";
  EXPECT_EQ(run.settings().no_repeat_list(8), before) << "the lists are reloaded";
  int ends = 0;
  for (const auto& l : run.platform->log_lines()) ends += l == "PauseEnd";
  EXPECT_EQ(ends, 1);
}

TEST(Lifecycle, SoundsTheGamePausedItselfStayPausedAfterTheForeground) {
  CityRun run(/*audio=*/true);
  ASSERT_TRUE(run.platform);
  run.game->platform.pause_all_sounds();
  PhoneRun::app_event(SDL_APP_DIDENTERBACKGROUND);
  run.frames(1);
  PhoneRun::app_event(SDL_APP_DIDENTERFOREGROUND);
  run.frames(1);
  EXPECT_TRUE(run.platform->sounds_paused());
}

TEST(Lifecycle, TerminatedByTheSystemWritesTheListsAndEnds) {
  CityRun run;
  ASSERT_TRUE(run.platform);
  PhoneRun::app_event(SDL_APP_TERMINATING);
  ASSERT_TRUE(Files::exists(run.words())) << "written before the app is gone";
  EXPECT_EQ(run.stored_list(), before);
  run.frames(1);
  EXPECT_FALSE(run.game->running());

  // With the game gone, nothing is left for the platform to call.
  run.game.reset();
  std::filesystem::remove(run.words());
  PhoneRun::app_event(SDL_APP_TERMINATING);
  std::vector<InputEvent> events;
  run.platform->poll(events);
  EXPECT_FALSE(Files::exists(run.words()));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().type, InputEvent::Type::quit);
}

// Each screen's pause watcher hands the platform its writer and takes it back when the screen
// goes: after a change of screen the new one's writer is the one in place.
TEST(Lifecycle, TheBackgroundWritesTheListsOnEveryScreen) {
  CityRun run;
  ASSERT_TRUE(run.platform);
  for (Screen next : {Screen::wheel, Screen::city}) {
    run.game->goto_screen(next);
    ASSERT_TRUE(run.run_until([&] { return run.game->screen() == next; }));
    run.frames(2);
    std::filesystem::remove(run.words());
    run.settings().no_repeat_list(8) = {screen_name(next).data()};
    PhoneRun::app_event(SDL_APP_WILLENTERBACKGROUND);
    ASSERT_TRUE(Files::exists(run.words())) << screen_name(next);
    EXPECT_EQ(run.stored_list(), std::vector<std::string>{std::string(screen_name(next))});
    PhoneRun::app_event(SDL_APP_DIDENTERFOREGROUND);
    run.frames(2);
  }
}

TEST(Lifecycle, LowMemoryReleasesTheTexturesAndTheNextFrameDrawsAgain) {
  CityRun run;
  ASSERT_TRUE(run.platform);
  const SdlCanvas& canvas = run.platform->sdl_canvas();
  ASSERT_GT(canvas.sprite_textures(), 0u);
  ASSERT_GT(canvas.text_textures(), 0u);
  PhoneRun::app_event(SDL_APP_LOWMEMORY);
  std::vector<InputEvent> events;
  run.platform->poll(events);
  EXPECT_EQ(canvas.sprite_textures(), 0u);
  EXPECT_EQ(canvas.text_textures(), 0u);
  run.frames(1);
  EXPECT_GT(canvas.sprite_textures(), 0u);
  EXPECT_TRUE(run.game->running());
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// A still scene of images, a turned image and texts, as after a resume on Android.
void still_scene(Canvas& c) {
  c.sprite_stretched("wheel_bg", 0, 0, 0, 1440, 2560);
  c.sprite("wheel_face", 0, 720, 1300, 1, 1, 20);
  c.sprite("board_wall", 0, 720, 300);
  TextStyle t;
  t.font = Font::heading;
  t.effect = TextEffect::outline;
  c.text("Wheeltown 123", 720, 900, t);
}

// SDL pushes a render device reset when the GL context is lost on a resume (a targets reset
// when only render targets went): every texture is dropped, each is made again from its raster
// when next drawn (counted), and the next frame looks as the one before.
TEST(Lifecycle, ARenderResetRemakesEveryTextureAndTheNextFrameLooksTheSame) {
  for (const Uint32 reset :
       {static_cast<Uint32>(SDL_RENDER_DEVICE_RESET), static_cast<Uint32>(SDL_RENDER_TARGETS_RESET)}) {
    SCOPED_TRACE(reset == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
    Scene s = Scene::open(1080, 1920, "render_reset");
    ASSERT_TRUE(s.platform);
    s.drawer(still_scene);
    s.frames(12);  // settled: every image at its standing size
    const Image settled = s.frames(1);
    SdlCanvas& canvas = s.platform->sdl_canvas();
    const std::uint64_t made = canvas.textures_made();
    PhoneRun::app_event(reset);
    std::vector<InputEvent> events;
    s.platform->poll(events);
    EXPECT_EQ(canvas.sprite_textures(), 0u) << "the lost textures are gone";
    EXPECT_EQ(canvas.text_textures(), 0u);
    const std::uint64_t dropped = s.platform->textures_to_remake();
    // (The software renderer blits some images without a texture.)
    if (renderer_asked() != "software") {
      EXPECT_GE(dropped, 4u);
    }
    const Image after = s.frames(1);
    EXPECT_GE(canvas.textures_made() - made, dropped) << "each made again";
    EXPECT_GT(canvas.sprite_textures(), 0u);
    EXPECT_EQ(differing_pixels(settled, after), 0);
  }
}

// In the background the loop neither draws nor presents, from the moment the app will go
// there until it is back in the foreground, and sleeps between frames until an event comes.
TEST(Lifecycle, NothingIsDrawnInTheBackgroundAndTheLoopSleepsThere) {
  CityRun run;
  ASSERT_TRUE(run.platform);
  SdlPlatform& p = *run.platform;
  const std::uint64_t drawn = p.frames_drawn();
  PhoneRun::app_event(SDL_APP_WILLENTERBACKGROUND);
  run.frames(3);
  PhoneRun::app_event(SDL_APP_DIDENTERBACKGROUND);
  run.frames(3);
  EXPECT_TRUE(p.in_background());
  using clock = std::chrono::steady_clock;
  auto t0 = clock::now();
  p.wait_for_next_frame();
  const double slept_ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
  EXPECT_GE(slept_ms, 150) << "slept, with no event";
  PhoneRun::app_event(SDL_APP_WILLENTERFOREGROUND);
  t0 = clock::now();
  p.wait_for_next_frame();
  const double woken_ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
  EXPECT_LT(woken_ms, 150) << "woken by the event";
  run.frames(3);
  EXPECT_EQ(p.frames_drawn(), drawn) << "nothing drawn between will-enter-background and did-enter-foreground";
  EXPECT_TRUE(run.game->running());
  PhoneRun::app_event(SDL_APP_DIDENTERFOREGROUND);
  run.frames(2);
  EXPECT_FALSE(p.in_background());
  EXPECT_EQ(p.frames_drawn(), drawn + 2);
}

}  // namespace
}  // namespace wt::test
