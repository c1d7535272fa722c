// The start screen, the pause popup and the streets with their characters on the real
// renderer, on a phone and a tablet, in English and German.
#include <gtest/gtest.h>

#include <functional>

#include "app/pause_button.h"
#include "app/sound_switch.h"
#include "app/start_button.h"
#include "app/start_screen.h"
#include "city/walker.h"
#include "core/palette.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

constexpr Color logo_red{0xe6, 0x39, 0x46};       // the W of the logo
constexpr Color button_yellow{0xff, 0xc8, 0x3a};  // the start button, halfway down its gradient
constexpr Color switch_on{0x5c, 0xc4, 0x5c};
constexpr Color switch_off{0xb9, 0xae, 0xb6};
constexpr Color walker_line{0x4a, 0x1a, 0x3a};  // the characters' outline

struct Display {
  const char* name;
  int w, h;
  const char* lang;
};

const Display displays[] = {{"phone_en", 1080, 1920, "en"},
                            {"phone_de", 1080, 1920, "de"},
                            {"tablet_en", 1536, 2048, "en"},
                            {"tablet_de", 1536, 2048, "de"}};

double logical_h(const Display& d) { return 1440.0 * d.h / d.w; }

// Pixels of a colour in a logical box.
int count_near(const Image& img, const Display& d, double x0, double y0, double x1, double y1, Color c, int tol = 14) {
  const double px = static_cast<double>(d.w) / 1440;
  int n = 0;
  for (int y = static_cast<int>(y0 * px); y < static_cast<int>(y1 * px); ++y)
    for (int x = static_cast<int>(x0 * px); x < static_cast<int>(x1 * px); ++x)
      if (near(img.at(x, y), c, tol)) ++n;
  return n;
}

RenderRun run_for(const Display& d, const std::string& shot) {
  RenderRun run;
  run.display_w = d.w;
  run.display_h = d.h;
  run.lang = d.lang;
  run.save_dir = fresh_dir(shot);
  run.png = shot_dir() / (shot + ".png");
  return run;
}

class StartRender : public ::testing::TestWithParam<Display> {};

TEST_P(StartRender, LogoWheelButtonAndLinks) {
  const Display d = GetParam();
  RenderRun run = run_for(d, std::string("start_screen_") + d.name);
  run.frames = 4;
  double logo_y = 0, button_y = 0, wheel_y = 0, links_y = 0;
  run.each_frame = [&](Game& g, int) {
    if (const start_screen* s = g.room.find<start_screen>()) logo_y = s->logo_y(), wheel_y = s->wheel_y();
    if (const start_button* b = g.room.find<start_button>()) {
      button_y = b->y;
      links_y = b->y + start_button::links_below;
    }
  };
  std::string error;
  const auto img = render_game(run, error);
  ASSERT_TRUE(img) << error;
  ASSERT_GT(button_y, 0) << "the first entry shows the start screen";
  const double H = logical_h(d);
  EXPECT_NEAR(button_y, H - 400, 1e-6);
  // The logo's red W in the left half of the logo's band; nothing of it below the wheel.
  EXPECT_GT(count_near(*img, d, 200, logo_y - 300, 720, logo_y + 300, logo_red), 500) << "logo";
  EXPECT_EQ(count_near(*img, d, 0, wheel_y + 300, 1440, button_y - 220, logo_red), 0);
  // The wheel: several of its segment colours around the centre.
  int segments = 0;
  for (Color c : {Color{0x77, 0x00, 0x9a}, Color{0xdc, 0x53, 0x00}, Color{0x73, 0xc4, 0x00}, Color{0x00, 0x69, 0xab}})
    if (count_near(*img, d, 400, wheel_y - 330, 1040, wheel_y + 330, c, 30) > 200) ++segments;
  EXPECT_GE(segments, 3) << "the wheel picture";
  // The button with its purple label, and the three links below it.
  EXPECT_GT(count_near(*img, d, 440, button_y - 60, 1000, button_y + 60, palette::menu_purple, 40), 300) << "label";
  EXPECT_GT(count_near(*img, d, 420, button_y + 30, 1020, button_y + 85, button_yellow, 40), 300) << "button";
  for (double lx : {720.0 - 495, 720.0, 720.0 + 495})
    EXPECT_GT(count_near(*img, d, lx - 165, links_y - 35, lx + 165, links_y + 35, palette::menu_purple, 40), 100)
        << "link at " << lx;
}

TEST_P(StartRender, PausePopupWithItsSwitchesOverTheDimmedCity) {
  const Display d = GetParam();
  const double H = logical_h(d);
  RenderRun run = run_for(d, std::string("pause_popup_") + d.name);
  // The start button, the tutorial, the pause button; then, once the popup is in, the music
  // switch (at the popup's centre minus 25 and a half switch, 200 above the centre).
  const double sx = 720 - 25 - 120, sy = H / 2 - 200;
  run.script = {{2, ScriptEvent::Type::press, 720, H - 400}, {3, ScriptEvent::Type::release, 720, H - 400},
                {5, ScriptEvent::Type::press, 720, 300},     {6, ScriptEvent::Type::release, 720, 300},
                {8, ScriptEvent::Type::press, 1375, 75},     {9, ScriptEvent::Type::release, 1375, 75},
                {70, ScriptEvent::Type::press, sx, sy},      {71, ScriptEvent::Type::release, sx, sy}};
  run.frames = 75;
  bool popup = false;
  run.each_frame = [&](Game& g, int) { popup = popup || g.room.exists<music_switch>(); };
  std::string error;
  const auto img = render_game(run, error);
  ASSERT_TRUE(img) << error;
  ASSERT_TRUE(popup);
  // Music off (tapped), effects on; the disc's lower half, beside its icon.
  EXPECT_GT(count_near(*img, d, sx - 80, sy + 60, sx + 80, sy + 90, switch_off, 10), 200) << "music switch off";
  const double ex = 720 + 25 + 120;
  EXPECT_GT(count_near(*img, d, ex - 80, sy + 60, ex + 80, sy + 90, switch_on, 10), 200) << "effects switch on";
  // The popup's links in a column under the switches: purple text below the switch row.
  EXPECT_GT(count_near(*img, d, 500, sy + 140, 940, sy + 460, palette::menu_purple, 40), 400) << "links";
  // The city around the popup is dimmed: no pixel of the bright footer cream is left.
  EXPECT_EQ(count_near(*img, d, 0, H - 80, 1440, H - 20, Color{0xff, 0xf8, 0xec}, 6), 0) << "blocker";
}

TEST_P(StartRender, StreetsWithCharacters) {
  const Display d = GetParam();
  RenderRun run = run_for(d, std::string("street_walkers_") + d.name);
  const double H = logical_h(d);
  run.script = {{2, ScriptEvent::Type::press, 720, H - 400},
                {3, ScriptEvent::Type::release, 720, H - 400},
                {5, ScriptEvent::Type::press, 720, 300},
                {6, ScriptEvent::Type::release, 720, 300}};
  run.frames = 40;
  std::vector<std::array<double, 2>> seen;
  run.each_frame = [&](Game& g, int) {
    seen.clear();
    for (const walker* w : g.room.all<walker>())
      if (w->x > 60 && w->x < 1380) seen.push_back({w->x, w->y});
  };
  std::string error;
  const auto img = render_game(run, error);
  ASSERT_TRUE(img) << error;
  ASSERT_GE(seen.size(), 2u) << "characters on screen";
  for (const auto& [x, y] : seen)
    EXPECT_GT(count_near(*img, d, x - 45, y - 150, x + 45, y + 60, walker_line, 16), 40) << "a character at " << x;
}

INSTANTIATE_TEST_SUITE_P(Displays, StartRender, ::testing::ValuesIn(displays),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// All six characters large, walking and standing, for whoever judges the art (the shot is
// written beside the test binaries); each pose draws its outline.
TEST(WalkerRender, SixCharactersWalkingAndStanding) {
  Scene s = Scene::open(1080, 1920, "walker_lineup");
  ASSERT_TRUE(s.platform);
  std::vector<SkeletonPlayer> players;
  for (int k = 0; k < walker_kind_count; ++k) {
    players.emplace_back(look_of(static_cast<walker_kind>(k)).skeleton);
    players.back().set_animation(look_of(static_cast<walker_kind>(k)).walks.back());
    for (int i = 0; i < 7; ++i) players.back().step();
  }
  s.drawer([](Canvas& c) { c.rect(0, 0, 1440, 2560, Color{0xff, 0xf8, 0xec}, 1); }, 100);
  s.drawer([&](Canvas& c) {
    for (int k = 0; k < walker_kind_count; ++k) {
      const double x = 240 + (k % 3) * 480, y = 500 + (k / 3) * 900;
      players[k].draw(c, x - 90, y, 2.5, 2.5);
      c.sprite(look_of(static_cast<walker_kind>(k)).idle_sprite, 0, x + 100, y, 2.5, 2.5);
    }
  });
  const Image img = s.frames(2, "walker_lineup.png");
  ASSERT_FALSE(img.empty());
  const Display d{"lineup", 1080, 1920, "en"};
  for (int k = 0; k < walker_kind_count; ++k) {
    const double x = 240 + (k % 3) * 480, y = 500 + (k / 3) * 900;
    EXPECT_GT(count_near(img, d, x - 200, y - 420, x - 10, y + 150, walker_line, 16), 300) << "walk " << k;
    EXPECT_GT(count_near(img, d, x + 10, y - 420, x + 220, y + 150, walker_line, 16), 300) << "idle " << k;
  }
}

}  // namespace
}  // namespace wt::test
