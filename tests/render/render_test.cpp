// Drawing on the real renderer (offscreen driver, software renderer), checked by pixel probes
// where the layout promises colour. Screenshots land in <build>/render-shots/.
#include <algorithm>
#include <cmath>

#include "engine/effects.h"
#include "platform/sdl/raster_cache.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

constexpr Color block_inner{0x3f, 0x86, 0xf0};  // test_block's centre
constexpr Color bar_green{0x2f, 0xa8, 0x4f};
constexpr Color bar_tip{0xff, 0xd2, 0x3f};  // the yellow end at +100..+180 along the bar
constexpr Color frame1{0x79, 0x18, 0x5f};
constexpr Color sky_top{0x7f, 0xd3, 0xf7};

TEST(Render, SceneWithSpriteTurnedSpriteTextAndPrimitives) {
  Scene s = Scene::open(720, 1280, "scene");
  ASSERT_TRUE(s.platform);
  ASSERT_TRUE(s.platform->sdl_canvas().fonts_ok()) << s.platform->sdl_canvas().fonts().error;
  EXPECT_EQ(s.platform->renderer_name(), renderer_asked());
  const double H = s.game->room_height;
  s.drawer([&](Canvas& c) {
    c.sprite_stretched("test_bg", 0, 0, 0, 1440, H);
    c.sprite("test_block", 0, 360, 500);
    c.sprite("test_bar", 0, 1080, 500, 1, 1, 90);  // counterclockwise: the yellow tip points up
    c.sprite("test_frames", 1, 360, 900);
    c.sprite("test_block", 0, 1080, 900, 1, 1, 0, 1, Color{255, 128, 0});
    c.sprite("test_bar", 0, 720, 1150, -1, 1);     // mirrored: the tip points left
    c.sprite("test_bar", 0, 720, 300, 1, 1, 30);   // small: turned in advance
    c.sprite("test_bar", 0, 720, 2300, 3, 3, 30);  // large: turned as it is drawn
    TextStyle st;
    st.font = Font::heading;
    st.scale = 1.5;
    st.color = white;
    st.effect = TextEffect::outline;
    st.effect_color = Color{121, 24, 95};
    st.effect_size = 6;
    c.text("ÄÖÜ äöü", 720, 1450, st);
    c.rect(100, 1700, 300, 1800, black, 1);
    c.rect(100, 1700, 300, 1800, white, 0.5);
    c.circle(1200, 1750, 60, Color{220, 30, 30}, 1);
    c.line(200, 2000, 1240, 2000, 24, Color{20, 40, 200}, 1);
  });
  Image img = s.frames(3, "scene_720x1280.png");
  ASSERT_EQ(img.width, 720);
  ASSERT_EQ(img.height, 1280);

  struct Probe {
    const char* what;
    double x, y;
    Color want;
  };
  const Probe probes[] = {
      {"block centre", 360, 500, block_inner},
      {"turned bar below its pivot", 1080, 500 + 80, bar_green},
      {"turned bar's tip above its pivot", 1080, 500 - 140, bar_tip},
      {"mirrored bar's tip left of its pivot", 720 - 140, 1150, bar_tip},
      {"mirrored bar right of its pivot", 720 + 140, 1150, bar_green},
      {"bar turned 30°, tip up and right", 720 + 140 * 0.866, 300 - 140 * 0.5, bar_tip},
      {"bar turned 30°, other end down and left", 720 - 140 * 0.866, 300 + 140 * 0.5, bar_green},
      {"large bar turned 30°, tip", 720 + 420 * 0.866, 2300 - 420 * 0.5, bar_tip},
      {"large bar turned 30°, other end", 720 - 420 * 0.866, 2300 + 420 * 0.5, bar_green},
      {"second frame", 360, 900, frame1},
      {"tinted block", 1080, 900, Color{0x3f, 0x43, 0x00}},
      {"half-white over black", 200, 1750, Color{128, 128, 128}},
      {"circle", 1200, 1750, Color{220, 30, 30}},
      {"line", 720, 2000, Color{20, 40, 200}},
      {"background top left", 10, 10, sky_top},
  };
  for (const Probe& p : probes) {
    const Color got = s.at(img, p.x, p.y);
    EXPECT_TRUE(near(got, p.want)) << p.what << ": got " << str(got) << ", want " << str(p.want);
  }
  // The unturned bar's place is empty: beside the pivot lies the sky.
  EXPECT_FALSE(near(s.at(img, 1080 + 140, 500), bar_green));
  EXPECT_FALSE(near(s.at(img, 1080 + 140, 500), bar_tip));

  // The German line: white letters with a lila outline across the middle of the screen.
  int white_px = 0, outline_px = 0;
  const auto& cv = s.platform->sdl_canvas();
  for (int y = static_cast<int>(cv.to_px_y(1390)); y < cv.to_px_y(1510); ++y)
    for (int x = static_cast<int>(cv.to_px_x(300)); x < cv.to_px_x(1140); ++x) {
      const Color c = img.at(x, y);
      if (near(c, white, 30)) ++white_px;
      if (near(c, Color{121, 24, 95}, 30)) ++outline_px;
    }
  EXPECT_GT(white_px, 800);
  EXPECT_GT(outline_px, 400);
}

// The topmost row holding text colour in the box, or -1.
int top_row(const Image& img, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (near(img.at(x, y), white, 60)) return y;
  return -1;
}

TEST(Render, UmlautsDrawTheirDots) {
  // The same letters with and without umlaut: only the dots reach above the plain letters.
  struct Case {
    const char* plain;
    const char* umlaut;
  };
  const Case cases[] = {{"AOU", "ÄÖÜ"}, {"aou", "äöü"}};
  Scene s = Scene::open(720, 1280, "umlauts");
  ASSERT_TRUE(s.platform);
  std::string shown;
  s.drawer([&](Canvas& c) {
    c.rect(0, 0, 1440, s.game->room_height, black, 1);
    TextStyle st;
    st.font = Font::letter;
    st.scale = 2;
    c.text(shown, 720, 800, st);
  });
  s.frames(1);  // the pixel mapping is set by the first frame
  const auto& cv = s.platform->sdl_canvas();
  const int x0 = static_cast<int>(cv.to_px_x(200)), x1 = static_cast<int>(cv.to_px_x(1240));
  const int y0 = static_cast<int>(cv.to_px_y(500)), y1 = static_cast<int>(cv.to_px_y(1100));
  for (const Case& c : cases) {
    shown = c.plain;
    const int plain_top = top_row(s.frames(1), x0, x1, y0, y1);
    shown = c.umlaut;
    const int umlaut_top = top_row(
        s.frames(1, std::string("umlauts_") + (c.plain[0] == 'A' ? "upper" : "lower") + ".png"), x0, x1, y0, y1);
    ASSERT_GE(plain_top, 0) << c.plain << " drew nothing";
    ASSERT_GE(umlaut_top, 0) << c.umlaut << " drew nothing";
    EXPECT_LT(umlaut_top, plain_top - 3) << c.umlaut << " shows no dots above " << c.plain;
  }
}

TEST(Render, TextEffectsAlignmentAndTurn) {
  Scene s = Scene::open(720, 1280, "text");
  ASSERT_TRUE(s.platform);
  TextStyle st;
  st.font = Font::heading;
  st.color = white;
  s.drawer([&](Canvas& c) {
    c.rect(0, 0, 1440, s.game->room_height, Color{200, 0, 0}, 1);
    c.text("Wheel", 720, 600, st);
  });
  auto count = [&](const Image& img, Color col) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (near(img.at(x, y), col, 40)) ++n;
    return n;
  };
  const Image plain = s.frames(1);
  st.effect = TextEffect::outline;
  st.effect_color = black;
  const Image outlined = s.frames(1, "text_outline.png");
  st.effect = TextEffect::shadow;
  const Image shadowed = s.frames(1);
  EXPECT_EQ(count(plain, black), 0);
  EXPECT_GT(count(outlined, black), 150);
  // The shadow: the effect colour at partial opacity over the red ground.
  EXPECT_GT(count(shadowed, Color{80, 0, 0}), 150);
  EXPECT_EQ(count(plain, Color{80, 0, 0}), 0);
  EXPECT_NEAR(count(outlined, white), count(plain, white), count(plain, white) * 0.15);

  // Alignment: left-aligned text starts at x, right-aligned text ends at x.
  auto extent = [&](const Image& img) {
    int lo = img.width, hi = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (near(img.at(x, y), white, 60)) lo = std::min(lo, x), hi = std::max(hi, x);
    return std::pair{lo, hi};
  };
  st.effect = TextEffect::none;
  const auto& cv = s.platform->sdl_canvas();
  st.align = Align::left;
  auto [l_lo, l_hi] = extent(s.frames(1));
  EXPECT_NEAR(l_lo, cv.to_px_x(720), 8);
  st.align = Align::right;
  auto [r_lo, r_hi] = extent(s.frames(1));
  EXPECT_NEAR(r_hi, cv.to_px_x(720), 8);
  // text_width agrees with what was drawn, in logical units.
  EXPECT_NEAR((l_hi - l_lo) / cv.pixels_per_unit(), s.platform->canvas().text_width("Wheel", Font::heading, 1), 20);

  // Turned by 90°: the word now stands upright, taller than wide.
  st.align = Align::center;
  st.angle = 90;
  const Image turned = s.frames(1, "text_turned.png");
  int lo_x = turned.width, hi_x = -1, lo_y = turned.height, hi_y = -1;
  for (int y = 0; y < turned.height; ++y)
    for (int x = 0; x < turned.width; ++x)
      if (near(turned.at(x, y), white, 60))
        lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x), lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y);
  EXPECT_GT(hi_y - lo_y, 2 * (hi_x - lo_x));
}

TEST(Render, EmulatedDisplaysFillTheWindowWithTheLogicalSpace) {
  struct Display {
    int w, h;
    DeviceClass device;
  };
  const Display displays[] = {{1080, 1920, DeviceClass::phone}, {1536, 2048, DeviceClass::tablet}};
  for (const Display& d : displays) {
    Scene s = Scene::open(d.w, d.h, "display");
    ASSERT_TRUE(s.platform);
    EXPECT_EQ(s.platform->display_width(), d.w);
    EXPECT_EQ(s.platform->display_height(), d.h);
    EXPECT_EQ(s.platform->device_class(), d.device);
    const double H = s.game->room_height;
    s.drawer([&](Canvas& c) {
      c.sprite_stretched("test_bg", 0, 0, 0, 1440, H);
      c.sprite("test_block", 0, 720, H - 150);  // near the bottom edge
      c.sprite("test_block", 0, 100, 100);      // near the top left corner
      c.sprite("test_star", 0, 1340, H / 2);    // at the right edge
      TextStyle st;
      st.font = Font::heading;
      st.color = Color{121, 24, 95};
      c.text(std::to_string(d.w) + " x " + std::to_string(d.h), 720, H / 2, st);
    });
    const std::string name = "display_" + std::to_string(d.w) + "x" + std::to_string(d.h) + ".png";
    Image img = s.frames(2, name);
    ASSERT_EQ(img.width, d.w);
    ASSERT_EQ(img.height, d.h);
    // 1440 logical units span the whole width, and the logical height the whole height.
    EXPECT_NEAR(s.platform->sdl_canvas().pixels_per_unit(), d.w / 1440.0, 1e-9);
    EXPECT_NEAR(H * d.w / 1440.0, d.h, 1);
    const double k = d.w / 1440.0;
    EXPECT_TRUE(near(img.at(d.w / 2, static_cast<int>(d.h - 150 * k)), block_inner)) << name;
    EXPECT_TRUE(near(img.at(static_cast<int>(100 * k), static_cast<int>(100 * k)), block_inner)) << name;
    // Every corner shows the background, not the clear colour around a letterbox.
    for (auto [x, y] : {std::pair{1, 1}, {d.w - 2, 1}, {1, d.h - 2}, {d.w - 2, d.h - 2}}) {
      const Color c = img.at(x, y);
      EXPECT_FALSE(near(c, Color{38, 10, 40}, 20)) << name << " corner " << x << "," << y << " " << str(c);
    }
    EXPECT_TRUE(near(img.at(d.w - 2, 1), sky_top, 16)) << str(img.at(d.w - 2, 1));
  }
}

TEST(Render, ReleaseFreesWhatTheNextScreenDoesNotDraw) {
  Scene s = Scene::open(720, 1280, "release");
  ASSERT_TRUE(s.platform);
  bool old_screen = true;
  s.drawer([&](Canvas& c) {
    c.sprite("test_block", 0, 300, 300);
    if (old_screen) {
      c.sprite("test_bar", 0, 700, 700);
      c.sprite("test_star", 0, 700, 900);
    }
  });
  s.frames(3);
  auto& cv = s.platform->sdl_canvas();
  EXPECT_EQ(cv.sprite_textures(), 3u);
  const auto made = cv.rasterised();
  // A change of screen: release, then the new screen draws only the block.
  s.platform->release_textures();
  old_screen = false;
  s.frames(1);
  EXPECT_EQ(cv.sprite_textures(), 1u);
  s.frames(2);
  EXPECT_EQ(cv.rasterised(), made) << "the block stayed cached";
  old_screen = true;
  s.frames(1);
  // Made again when needed: read back from the art cache the first drawing filled.
  EXPECT_EQ(cv.rasterised() + cv.raster_cache()->hits(), made + 2) << "the freed images are made again when needed";
}

TEST(Render, AnimatedScaleDoesNotRasteriseEveryFrame) {
  Scene s = Scene::open(720, 1280, "scale");
  ASSERT_TRUE(s.platform);
  double scale = 0.3;
  s.drawer([&](Canvas& c) { c.sprite("test_star", 0, 720, 640, scale, scale); });
  std::size_t most_held = 0;
  for (int i = 0; i < 120; ++i) {
    scale += 0.015;  // a pop from 0.3 to 2.1 over two seconds
    s.frames(1);
    most_held = std::max(most_held, s.platform->sdl_canvas().sprite_textures());
  }
  const auto during = s.platform->sdl_canvas().rasterised();
  // A size step of about a quarter: nine sizes from 0.3 to 2.1, each drawn scaled for a while.
  EXPECT_LE(during, 12u) << "rasterised on " << during << " of 120 frames";
  EXPECT_LE(most_held, 3u) << "sizes of one growing image held at once";
  // Once it holds still, it is rasterised exactly at its size.
  const Image img = s.frames(4, "scaled_star.png");
  EXPECT_LE(s.platform->sdl_canvas().rasterised(), during + 1);
  EXPECT_TRUE(near(s.at(img, 720, 640), Color{0xff, 0xc8, 0x00}));

  // One image drawn at two steady sizes every frame: each gets its exact raster (the small one
  // drawn scaled from the large one until it has held still), and then nothing more is made.
  Scene t = Scene::open(720, 1280, "two_sizes");
  ASSERT_TRUE(t.platform);
  t.drawer([&](Canvas& c) {
    c.sprite("test_star", 0, 400, 400, 1, 1);
    c.sprite("test_star", 0, 900, 400, 0.5, 0.5);
  });
  t.frames(10);
  EXPECT_EQ(t.platform->sdl_canvas().rasterised(), 2u);
  t.frames(10);
  EXPECT_EQ(t.platform->sdl_canvas().rasterised(), 2u);
}

// A screen at rest whose images pulse, bounce now and then, or shed shrinking particles, with
// a figure that pulses: once every size has been seen, its frames rasterise nothing and make
// no texture (on a GPU each one is an upload).
TEST(Render, SettledAnimationsMakeNoNewTextures) {
  Scene s = Scene::open(720, 1280, "settled");
  ASSERT_TRUE(s.platform);
  int f = 0;
  s.drawer([&](Canvas& c) {
    const double pulse = 1 + 0.08 * std::sin(f * 0.05);             // a slow pulse, a pixel every few frames
    const double bounce = f % 160 < 20 ? 1 + 0.01 * (f % 160) : 1;  // a short pop every 160 frames
    c.sprite("test_star", 0, 400, 400, pulse, pulse);
    c.sprite("test_block", 0, 1000, 400, bounce, bounce);
    for (int k = 0; k < 12; ++k) {
      const double life = ((f + k * 7) % 60) / 60.0;  // particles shrinking as they fly
      c.sprite("fx:disc", 0, 300 + 80 * k, 1200 - 300 * life, 0.6 * (1 - life) + 0.05, 0.6 * (1 - life) + 0.05, 0, 1,
               white);
    }
    TextStyle st;
    st.scale = pulse;
    c.text("8", 720, 1800, st);
    ++f;
  });
  s.frames(400);  // every size seen: a pulse's cycle, two bounces, every particle size
  const SdlCanvas& canvas = s.platform->sdl_canvas();
  const std::uint64_t textures = canvas.textures_made(), rasterised = canvas.rasterised();
  s.frames(600);
  EXPECT_EQ(canvas.textures_made(), textures) << "textures made in 600 settled frames on " << renderer_asked();
  EXPECT_EQ(canvas.rasterised(), rasterised) << "images rasterised in 600 settled frames";
}

TEST(Render, BadNumbersDrawNothing) {
  Scene s = Scene::open(720, 1280, "bad");
  ASSERT_TRUE(s.platform);
  const double nan = std::nan(""), inf = HUGE_VAL;
  s.drawer([&](Canvas& c) {
    c.rect(0, 0, 1440, s.game->room_height, black, 1);
    for (double bad : {nan, inf, -inf}) {
      c.sprite("test_block", 0, bad, 500);
      c.sprite("test_block", 0, 500, 500, bad, 1);
      c.sprite("test_block", 0, 500, 500, 1, 1, bad);
      c.sprite("fx:spark", 0, 500, 500, bad, bad);
      c.sprite_stretched("test_block", 0, 0, 0, bad, 100);
      TextStyle st;
      st.scale = bad;
      c.text("Nan", 500, 500, st);
      st.scale = 1;
      st.angle = bad;
      c.text("Nan", 500, 500, st);
      c.rect(0, 0, bad, 100, white, 1);
      c.circle(500, 500, bad, white, 1);
      c.line(0, 0, bad, 100, 10, white, 1);
    }
    c.sprite("no_such_sprite", 0, 500, 500);
  });
  const Image img = s.frames(2);
  for (int y = 0; y < img.height; y += 7)
    for (int x = 0; x < img.width; x += 7) ASSERT_EQ(img.at(x, y), black) << x << "," << y;
  int unknown = 0;
  for (const auto& l : s.platform->log_lines()) unknown += l.find("unknown sprite no_such_sprite") != std::string::npos;
  EXPECT_EQ(unknown, 1) << "logged once, not every frame";
}

TEST(Render, EffectsDrawThroughTheCanvas) {
  Scene s = Scene::open(720, 1280, "effects");
  ASSERT_TRUE(s.platform);
  s.drawer([&](Canvas& c) { c.rect(0, 0, 1440, s.game->room_height, black, 1); }, 1000);
  Effects& fx = effects(*s.game);
  fx.spark(400, 400, SparkSize::large, Color{255, 230, 0});
  fx.ring(1000, 400, white, 120, 40);
  BurstStyle b;
  b.color = white;
  b.color2 = Color{255, 255, 0};
  fx.burst(720, 1200, b);
  Trail trail;
  for (int i = 0; i < 12; ++i) trail.add(200 + i * 80, 1800);
  s.drawer([&](Canvas& c) { trail.draw(c, white, 40); }, -5);
  const Image img = s.frames(5, "effects.png");
  const Color spark = s.at(img, 400, 400);
  EXPECT_GT(spark.r, 200);
  EXPECT_GT(spark.g, 180);
  // The ring: bright on its rim, dark in its middle.
  int rim = 0;
  for (int a = 0; a < 360; a += 10) {
    const double r = 120 * (0.2 + 0.8 * (1 - std::pow(1 - 6.0 / 41, 2))) * 0.85;
    for (double dr = -14; dr <= 14; dr += 2)
      if (s.at(img, 1000 + (r + dr) * std::cos(a * 3.14159 / 180), 400 + (r + dr) * std::sin(a * 3.14159 / 180)).r >
          120) {
        ++rim;
        break;
      }
  }
  EXPECT_GT(rim, 30);
  EXPECT_LT(s.at(img, 1000, 400).r, 40);
  // The trail is brightest at its head.
  EXPECT_GT(s.at(img, 200 + 11 * 80, 1800).r, 150);
  EXPECT_GT(s.at(img, 200 + 11 * 80, 1800).r, s.at(img, 200 + 2 * 80, 1800).r);
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// A window of another shape than the game (a desktop window resized) shows bars beside the
// game's area: what is drawn past the game's edges (a walker coming in, a full-width strip)
// stays out of them, whether drawn by the renderer, by our blitters or turned.
TEST(Render, NothingIsDrawnInTheBarsBesideTheGamesArea) {
  for (const auto& [lw, lh] : {std::pair{1440.0, 1920.0}, std::pair{1440.0, 3400.0}}) {
    SCOPED_TRACE(std::to_string(lh));
    Scene s = Scene::open(1080, 1920, "bars");
    ASSERT_TRUE(s.platform);
    s.platform->set_logical_size(lw, lh);
    test_drawer& d = s.drawer([](Canvas&) {});
    const Image empty = s.frames(1);
    d.draw = [&](Canvas& c) {
      c.rect(-600, -600, lw + 600, lh + 600, Color{200, 30, 30}, 0.6);
      c.rect(-300, lh / 2, 100, lh / 2 + 200, Color{30, 200, 30}, 1);
      c.sprite("test_block", 0, -20, 40, 3, 3);
      c.sprite("test_star", 0, lw + 10, lh - 10, 3, 3, 30);
      c.text("Wheeltown", -80, lh + 20, TextStyle{});
    };
    const Image drawn = s.frames(1);
    const auto& canvas = s.platform->sdl_canvas();
    const int x0 = static_cast<int>(std::lround(canvas.to_px_x(0))),
              y0 = static_cast<int>(std::lround(canvas.to_px_y(0)));
    ASSERT_TRUE(x0 > 0 || y0 > 0) << "the game's area leaves bars";
    long in_bars = 0, inside = 0;
    for (int y = 0; y < drawn.height; ++y)
      for (int x = 0; x < drawn.width; ++x) {
        const bool bar = x < x0 || x >= drawn.width - x0 || y < y0 || y >= drawn.height - y0;
        const bool changed = (drawn.at(x, y).r != empty.at(x, y).r) || (drawn.at(x, y).g != empty.at(x, y).g);
        (bar ? in_bars : inside) += changed;
      }
    EXPECT_EQ(in_bars, 0);
    EXPECT_GT(inside, drawn.width * 100);
  }
}

}  // namespace
}  // namespace wt::test
