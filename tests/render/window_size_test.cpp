// The desktop window on the real platform: upright 3:4 and whole on the screen SDL reports
// (the offscreen driver's screen is 1024 x 768, shorter than the 800 the window would like).
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "render/render_fixture.h"
#include "support/game_binary.h"

namespace wt::test {
namespace {

TEST(DesktopWindow, KeepsTheUprightShapeInsideTheScreen) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  SdlOptions o;
  o.options.save_dir = fresh_dir("desktop_window");
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  std::string error;
  auto p = make_sdl_platform(o, error);
  ASSERT_TRUE(p) << error;
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0);
  const auto [w, h] = desktop_window_size(screen.w, screen.h);
  EXPECT_EQ(p->output_width(), w);
  EXPECT_EQ(p->output_height(), h);
  EXPECT_LE(p->output_height(), screen.h);
  EXPECT_LE(p->output_width(), 600);
  EXPECT_NEAR(static_cast<double>(p->output_height()) / p->output_width(), 4.0 / 3.0, 0.01);
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// On an X server without a window manager (Xvfb, 1920 x 1200) an emulated phone or tablet
// opens scaled down and wholly inside the screen, not centred at its full size above it.
TEST(DesktopWindow, AnEmulatedDisplayOpensInsideTheScreenWithoutAWindowManager) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // The game beside the tests, or its launcher under the emulator of a cross build.
  const std::filesystem::path game = game_binary();
  ASSERT_TRUE(std::filesystem::exists(game)) << game;
  for (const char* display : {"1080x1920", "1536x2048"}) {
    SCOPED_TRACE(display);
    const auto dir = fresh_dir(std::string("window_place_") + display);
    const auto log = dir / "stderr.txt";
    const std::string cmd =
        "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 "
        "1920x1200x24' '" +
        game.string() + "' --display " + display + " --frames 2 --save-dir '" + (dir / "save").string() + "' 2>'" +
        log.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(log);
    std::string line;
    int w = 0, h = 0, x = -1, y = -1;
    while (std::getline(in, line))
      if (line.rfind("window: ", 0) == 0) std::sscanf(line.c_str(), "window: %dx%d at %d,%d", &w, &h, &x, &y);
    ASSERT_GT(w, 0) << "no window line in the log";
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, 1920);
    EXPECT_LE(y + h, 1200);
  }
}

}  // namespace
}  // namespace wt::test
