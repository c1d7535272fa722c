// The whole game on the screen shapes of phones and tablets, played by taps: the start screen,
// the city, the wheel, a solve and the result panel fill the screen to its edges (no bar of
// the clear colour anywhere along them), with and without a notch and a home indicator.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/app.h"
#include "app/screenshot.h"
#include "app/start_button.h"
#include "city/wheel_button.h"
#include "core/game.h"
#include "guess/solve_button.h"
#include "render/render_fixture.h"
#include "round/round_end.h"

namespace wt::test {
namespace {

struct Shape {
  int w, h;
  Insets insets;
  const char* lang;
};
constexpr Shape shapes[] = {
    {1080, 2400, {}, "en"}, {1170, 2532, {132, 102, 0, 0}, "de"},
    {1440, 3200, {}, "de"}, {1536, 2048, {}, "en"},
    {1620, 2160, {}, "de"}, {1600, 2000, {}, "en"},
    {1200, 1920, {}, "de"},
};

std::string shape_name(const Shape& s) {
  std::string n = std::to_string(s.w) + "x" + std::to_string(s.h);
  if (s.insets != Insets{}) n += "_inset";
  return n.append("_").append(s.lang);
}

// Pixels along the four edges that are exactly the colour around a letterbox.
int bar_pixels_on_edges(const Image& img, int& all) {
  constexpr Color bar{38, 10, 40};
  int n = 0;
  all = 0;
  const auto check = [&](int x, int y) {
    ++all;
    n += near(img.at(x, y), bar, 1);
  };
  for (int x = 0; x < img.width; ++x) check(x, 0), check(x, img.height - 1);
  for (int y = 0; y < img.height; ++y) check(0, y), check(img.width - 1, y);
  return n;
}

struct Player {
  SdlPlatform& platform;
  Game& game;
  void frames(int n) { render_frames(platform, game, n); }
  // A finger's tap on the logical point, through the window like a player's.
  void tap(double x, double y) {
    const auto& c = platform.sdl_canvas();
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(c.to_px_x(x));
      e.button.y = static_cast<int>(c.to_px_y(y));
      SDL_PushEvent(&e);
      frames(2);
    }
  }
  void expect_filled(const std::string& png) {
    const Image img = render_frames(platform, game, 1, shot_dir() / png);
    ASSERT_FALSE(img.empty()) << png;
    int all = 0;
    const int bars = bar_pixels_on_edges(img, all);
    EXPECT_LE(bars, all / 100) << png << ": " << bars << " of " << all << " edge pixels are a bar's";
  }
};

TEST(ScreenShapes, EveryScreenReachesTheEdgesOfEveryShape) {
  for (const Shape& shape : shapes) {
    const std::string name = shape_name(shape);
    SCOPED_TRACE(name);
    Scene s = Scene::open(shape.w, shape.h, "shape_" + name, false, [&](SdlOptions& o) {
      o.options.lang = shape.lang;
      if (shape.insets != Insets{}) o.options.safe_area = shape.insets;
    });
    ASSERT_TRUE(s.platform);
    std::unique_ptr<Game> game = make_game(*s.platform);
    game->seed(7);
    game->start(Screen::startup);
    Player p{*s.platform, *game};
    p.frames(40);
    const start_button* start = game->room.find<start_button>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->visible) << "the start screen still waits for its art";
    p.expect_filled("shape_start_" + name + ".png");
    p.tap(start->x, start->y);
    p.tap(720, game->room_height / 2);  // the first start's tutorial closes on a tap
    p.frames(30);
    ASSERT_EQ(game->screen(), Screen::city);
    p.expect_filled("shape_city_" + name + ".png");
    const wheel_button* play = game->room.find<wheel_button>();
    ASSERT_NE(play, nullptr);
    p.tap(play->x, play->y);
    p.frames(200);
    ASSERT_EQ(game->screen(), Screen::wheel);
    p.expect_filled("shape_wheel_" + name + ".png");
    const solve_button* solve = game->room.find<solve_button>();
    ASSERT_NE(solve, nullptr);
    p.tap(solve->x, solve->y);
    p.frames(120);
    EXPECT_TRUE(game->state.turn.solve_open) << "the solve opened";
    p.expect_filled("shape_solve_" + name + ".png");
    answer_judged(*game, true);
    p.frames(90);
    p.expect_filled("shape_result_" + name + ".png");
  }
}

}  // namespace
}  // namespace wt::test
