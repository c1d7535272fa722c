// The desktop window on the real platform: upright 3:4 and whole on the screen SDL reports
// (the offscreen driver's screen is 1024 x 768, shorter than the 800 the window would like).
#include <SDL.h>

#include <gtest/gtest.h>

#include "render/render_fixture.h"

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
