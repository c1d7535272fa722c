// A session played with the mouse and the keys, recorded, then replayed from its recording on
// the windowed platform and on the headless one: the three end in the same state. The session
// answers the back-key question by clicking its "No", which lies over a building; the click
// must end at the question, never at the building below, in all three.
#include <SDL.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/back_key_guard.h"
#include "app/dump.h"
#include "city/detail_panel.h"
#include "engine/files.h"
#include "platform/headless/headless_platform.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

constexpr int display_w = 600, display_h = 800;  // logical 1440 x 1920
constexpr double to_px = display_w / 1440.0;
constexpr double clock = 42434.5;
constexpr std::uint64_t seed = 7;
constexpr int frames = 120;

void push_button(bool down, double lx, double ly) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(std::lround(lx * to_px));
  e.button.y = static_cast<int>(std::lround(ly * to_px));
  SDL_PushEvent(&e);
}

void push_backspace() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_BACKSPACE;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
}

struct End {
  nlohmann::json dump;
  int panel_type = -1;  // the building whose panel is open, -1 for none
  bool question_open = false;
};

End finish(Game& g) {
  End e;
  e.dump = dump_state(g);
  if (const detail_panel* p = g.room.find<detail_panel>()) e.panel_type = p->building_type;
  if (const back_key_guard* b = g.room.find<back_key_guard>()) e.question_open = b->question_open;
  return e;
}

std::unique_ptr<SdlPlatform> sdl_platform(const std::filesystem::path& save, const std::filesystem::path& record) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  SdlOptions o;
  o.options.display_w = display_w;
  o.options.display_h = display_h;
  o.options.save_dir = save;
  o.options.record = record;
  o.options.clock = clock;
  o.options.seed = seed;
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  std::string error;
  auto p = make_sdl_platform(o, error);
  EXPECT_TRUE(p) << error;
  return p;
}

// Runs the whole game; `before_frame` may push device input for the frame about to run.
End run(Platform& platform, const std::vector<ScriptEvent>& script, const std::function<void(int)>& before_frame = {}) {
  auto game = make_game(platform);
  game->seed(seed);
  platform.load_script(script);
  game->start(Screen::startup);
  for (int f = 1; f <= frames; ++f) {
    if (before_frame) before_frame(f);
    game->frame();
  }
  return finish(*game);
}

TEST(Replay, ARecordedSessionReplaysToTheSameEndOnBothPlatforms) {
  const auto dir = fresh_dir("replay");
  const auto recording = dir / "session.txt";
  // The "No" of the question (1440 x 1920, one line of text) over the Disko's picture, and
  // the Zoo's picture.
  const double no_x = 380, no_y = 1041, zoo_x = 232, zoo_y = 285;

  End live;
  {
    auto p = sdl_platform(dir / "live", recording);
    ASSERT_TRUE(p);
    live = run(*p, {}, [&](int f) {
      // A first start: "Start Game", then one tap closes the tutorial.
      if (f == 3) push_button(true, 720, 1520);
      if (f == 4) push_button(false, 720, 1520);
      if (f == 6) push_button(true, 720, 960);
      if (f == 7) push_button(false, 720, 960);
      if (f == 10) push_backspace();
      if (f == 20) push_button(true, no_x, no_y);
      if (f == 21) push_button(false, no_x, no_y);
      if (f == 30) push_button(true, zoo_x, zoo_y);
      if (f == 31) push_button(false, zoo_x, zoo_y);
    });
  }
  EXPECT_FALSE(live.question_open) << "the click on No answered the question";
  EXPECT_EQ(live.panel_type, 0) << "only the Zoo's tap reached the city";

  const auto text = read_file(recording);
  ASSERT_TRUE(text);
  std::string error;
  const auto script = parse_input_script(*text, error);
  ASSERT_TRUE(script) << error << "\n" << *text;

  End windowed;
  {
    auto p = sdl_platform(dir / "windowed", {});
    ASSERT_TRUE(p);
    windowed = run(*p, *script);
  }
  HeadlessOptions h;
  h.width = display_w;
  h.height = display_h;
  h.os = OsType::android;
  h.device = DeviceClass::tablet;
  h.start_datetime = clock;
  h.seed = seed;
  h.data_dir = source_dir() / "assets" / "data";
  h.art_dir = source_dir() / "assets" / "art";
  h.save_dir = dir / "headless";
  HeadlessPlatform headless_platform(h);
  const End headless = run(headless_platform, *script);

  for (const End* e : std::initializer_list<const End*>{&windowed, &headless}) {
    SCOPED_TRACE(e == &windowed ? "windowed replay" : "headless replay");
    EXPECT_FALSE(e->question_open);
    EXPECT_EQ(e->panel_type, 0);
    EXPECT_EQ(e->dump["screen"], live.dump["screen"]);
    EXPECT_EQ(e->dump["instances"], live.dump["instances"]);
    EXPECT_EQ(e->dump["state"], live.dump["state"]);
    EXPECT_EQ(e->dump["app"], live.dump["app"]);
  }
}

}  // namespace
}  // namespace wt::test
