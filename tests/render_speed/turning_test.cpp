// The turning blitter: quarter turns move pixels exactly, any other turn and scale stays within
// rounding of a plain floating-point bilinear turn, it never touches pixels outside the turned
// image (off-screen positions included, which the sanitizer build would catch), and an image
// kept turned while it stands still draws the same pixels again. On the real renderer the
// wheel drawn this way looks like the renderer's own turning, and a long spin keeps no turned
// copy per angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "platform/headless/folder_data.h"
#include "platform/sdl/turning_blit.h"
#include "render/render_fixture.h"
#include "wheel/wheel.h"

namespace wt::test {
namespace {

// A picture with opaque, translucent and empty parts and no symmetry, so a wrong turn shows.
struct Picture {
  int w, h;
  std::vector<std::uint32_t> px;  // straight ARGB
  Picture(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t a = 255;
        if (x < w / 5) a = 0;                      // an empty band on the left
        else if (y > h * 3 / 4) a = 40 + x % 150;  // translucent at the bottom
        px[static_cast<std::size_t>(y) * w + x] = a << 24 | static_cast<std::uint32_t>(x * 7 % 256) << 16 |
                                                  static_cast<std::uint32_t>(y * 13 % 256) << 8 |
                                                  static_cast<std::uint32_t>((x * y) % 256);
      }
  }
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

constexpr std::uint32_t background = 0xFF204060u;

struct Screen {
  int w, h;
  std::vector<std::uint32_t> px;
  Screen(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), background) {}
  TurnTarget target() { return TurnTarget{px.data(), w * 4, w, h}; }
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

int channel(std::uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFF); }

// Straight source over an opaque pixel, in floating point.
std::uint32_t over_reference(const double s[4], std::uint32_t d) {
  // s: premultiplied b, g, r, a in 0 ... 255.
  std::uint32_t out = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    const double v = s[c] + channel(d, c) * (1 - s[3] / 255);
    out |= static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << (8 * c);
  }
  return out;
}

// The same turn in doubles: bilinear on premultiplied colour, transparent outside.
std::uint32_t reference_pixel(const Picture& pic, const Turn& t, int X, int Y, std::uint32_t under) {
  const double r = t.angle * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  const double dx = X + 0.5 - t.x, dy = Y + 0.5 - t.y;
  const double u = (dx * c - dy * s) / t.scale + t.pivot_x - 0.5, v = (dx * s + dy * c) / t.scale + t.pivot_y - 0.5;
  const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
  const double fu = u - u0, fv = v - v0;
  double acc[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    const int x = u0 + (k & 1), y = v0 + (k >> 1);
    if (x < 0 || y < 0 || x >= pic.w || y >= pic.h) continue;
    const double wgt = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
    const std::uint32_t p = pic.at(x, y);
    const double a = channel(p, 3);
    for (int ch = 0; ch < 3; ++ch) acc[ch] += wgt * channel(p, ch) * a / 255;
    acc[3] += wgt * a;
  }
  return acc[3] <= 0 ? under : over_reference(acc, under);
}

int worst_difference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(channel(a, c) - channel(b, c)));
  return worst;
}

TEST(TurningBlit, QuarterTurnsMoveEveryPixelExactly) {
  const Picture pic(37, 23);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  for (const bool smooth : {true, false})
    for (const int quarter : {0, 1, 2, 3}) {
      Screen screen(100, 100);
      Turn t;
      t.pivot_x = 10, t.pivot_y = 10;  // whole pixels, placed on whole pixels: centres meet centres
      t.x = 50, t.y = 50;
      t.angle = 90.0 * quarter;
      t.smooth = smooth;
      turn_blit(src, t, screen.target());
      int checked = 0;
      for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
          // Image pixel (x, y) from the pivot, turned counterclockwise on a screen whose y points down.
          const int dx = x - 10, dy = y - 10;
          const int sx[4] = {dx, dy, -dx, -dy}, sy[4] = {dy, -dx, -dy, dx};
          // The centre (x + 0.5, y + 0.5) turned: a half pixel that flips sign moves a whole one.
          const int X = 50 + sx[quarter] - (quarter == 2 || quarter == 3 ? 1 : 0);
          const int Y = 50 + sy[quarter] - (quarter == 1 || quarter == 2 ? 1 : 0);
          const std::uint32_t p = pic.at(x, y);
          const double a = channel(p, 3);
          const double pm[4] = {channel(p, 0) * a / 255, channel(p, 1) * a / 255, channel(p, 2) * a / 255, a};
          const std::uint32_t want = a == 0 ? background : over_reference(pm, background);
          ASSERT_LE(worst_difference(screen.at(X, Y), want), 2)
              << "quarter " << quarter << " smooth " << smooth << " pixel " << x << "," << y;
          ++checked;
        }
      EXPECT_EQ(checked, pic.w * pic.h);
    }
}

TEST(TurningBlit, AnyTurnAndScaleStaysWithinRoundingOfAPlainBilinearTurn) {
  const Picture pic(61, 44);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  struct Case {
    double angle, scale, x, y;
  };
  // Turns of every quadrant, shrunk and enlarged; the last ones reach past the screen's edges.
  const Case cases[] = {{0.5, 1, 60, 60},    {33, 1, 60.3, 59.7}, {137.25, 0.77, 61, 58}, {271, 1.6, 60, 60},
                        {-45, 1.25, 60, 60}, {200, 2.5, 5, 3},    {15, 1, 118, 117},      {300, 0.5, -10, 60}};
  for (const Case& k : cases) {
    Screen screen(120, 120);
    Turn t;
    t.pivot_x = 20.5, t.pivot_y = 17.25;
    t.x = k.x, t.y = k.y;
    t.angle = k.angle;
    t.scale = k.scale;
    turn_blit(src, t, screen.target());
    int worst = 0, changed = 0;
    for (int y = 0; y < screen.h; ++y)
      for (int x = 0; x < screen.w; ++x) {
        worst = std::max(worst, worst_difference(screen.at(x, y), reference_pixel(pic, t, x, y, background)));
        changed += screen.at(x, y) != background;
      }
    EXPECT_LE(worst, 3) << "angle " << k.angle << " scale " << k.scale;
    EXPECT_GT(changed, 0) << "angle " << k.angle << " scale " << k.scale;
  }
}

// A copy turned by less than a quarter and drawn a further 0 to 3 quarters on: like turning by
// the whole angle about the same pivot, placed where a pixel corner is, faded and tinted too.
TEST(TurningBlit, AQuarterCopyDrawnAFurtherQuarterLooksLikeTheWholeTurn) {
  const Picture pic(57, 19);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  struct Case {
    double angle;
    int quarters, x, y;
    std::uint8_t alpha, r, g, b;
  };
  // Each quarter, reaching past each edge of the screen, and faded and tinted.
  const Case cases[] = {{20, 0, 60, 60, 255, 255, 255, 255}, {20, 1, 60, 60, 255, 255, 255, 255},
                        {37, 2, 60, 60, 255, 255, 255, 255}, {71, 3, 60, 60, 255, 255, 255, 255},
                        {5, 1, 8, 60, 255, 255, 255, 255},   {64, 2, 60, 6, 255, 255, 255, 255},
                        {12, 3, 90, 95, 255, 255, 255, 255}, {45, 1, 60, 60, 150, 255, 90, 200}};
  for (const Case& k : cases) {
    QuarterImage copy;
    make_quarter_image(src, 3.5, 9.25, k.angle, copy);
    Screen screen(120, 120);
    draw_quarter_image(copy, k.quarters, k.x, k.y, k.alpha, k.r, k.g, k.b, screen.target());
    // The same turn, straight onto the screen.
    Screen want(120, 120);
    Turn t;
    t.pivot_x = 3.5, t.pivot_y = 9.25;
    t.x = k.x, t.y = k.y;
    t.angle = k.angle + 90.0 * k.quarters;
    t.alpha = k.alpha, t.r = k.r, t.g = k.g, t.b = k.b;
    turn_blit(src, t, want.target());
    int worst = 0, changed = 0;
    for (int y = 0; y < screen.h; ++y)
      for (int x = 0; x < screen.w; ++x) {
        worst = std::max(worst, worst_difference(screen.at(x, y), want.at(x, y)));
        changed += want.at(x, y) != background;
      }
    EXPECT_LE(worst, 3) << "angle " << k.angle << " + " << k.quarters << " quarters";
    EXPECT_GT(changed, 200) << "angle " << k.angle << " + " << k.quarters << " quarters";
  }
}

// Clipped to a rectangle, every blitter leaves the pixels outside it alone and draws those
// inside exactly as it does unclipped.
TEST(TurningBlit, AClippedBlitIsTheUnclippedOneInsideTheClipAndNothingOutside) {
  const Picture pic(61, 44);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  Turn turned, unturned, standing;
  turned.pivot_x = 20.5, turned.pivot_y = 17.25, turned.x = 60.3, turned.y = 59.6, turned.angle = 33,
  turned.scale = 1.2;
  unturned.pivot_x = 20, unturned.pivot_y = 14, unturned.x = 50.5, unturned.y = 40.25, unturned.scale = 1.7;
  unturned.smooth = false, unturned.alpha = 200;
  standing = turned;
  standing.angle = 250;
  TurnedImage kept;
  make_turned(src, standing, 120, 120, kept);
  QuarterImage quarter;
  make_quarter_image(src, 20.5, 17.25, 40, quarter);
  const std::function<void(const TurnTarget&)> blits[] = {
      [&](const TurnTarget& t) { turn_blit(src, turned, t); },
      [&](const TurnTarget& t) { turn_blit(src, unturned, t); },
      [&](const TurnTarget& t) { draw_turned(kept, t); },
      [&](const TurnTarget& t) { draw_quarter_image(quarter, 3, 60, 60, 180, 255, 200, 100, t); },
  };
  struct Clip {
    int x0, y0, x1, y1;
  };
  // Through the middle, at a corner of the image, past the screen's edge, and outside the image.
  const Clip clips[] = {{40, 45, 77, 70}, {0, 0, 50, 48}, {90, 30, 200, 200}, {0, 110, 20, 120}};
  for (std::size_t b = 0; b < std::size(blits); ++b) {
    Screen whole(120, 120);
    blits[b](whole.target());
    for (const Clip& c : clips) {
      Screen clipped(120, 120);
      TurnTarget t = clipped.target();
      t.x0 = c.x0, t.y0 = c.y0, t.x1 = c.x1, t.y1 = c.y1;
      blits[b](t);
      int wrong = 0;
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
          const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
          wrong += clipped.at(x, y) != (inside ? whole.at(x, y) : background);
        }
      EXPECT_EQ(wrong, 0) << "blit " << b << " clip " << c.x0 << "," << c.y0;
    }
  }
}

TEST(TurningBlit, TranslucentAndTintedTurnsFadeLikeTheReference) {
  const Picture pic(30, 30);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  Screen screen(80, 80);
  Turn t;
  t.pivot_x = t.pivot_y = 15;
  t.x = t.y = 40;
  t.angle = 90;
  t.alpha = 128;
  t.r = 255, t.g = 0, t.b = 128;
  turn_blit(src, t, screen.target());
  // Image pixel (25, 5) lands on (30, 29) after the quarter turn.
  const std::uint32_t p = pic.at(25, 5), got = screen.at(30, 29);
  const double a = channel(p, 3) * 128 / 255.0;
  const double tint[3] = {128, 0, 255};
  double pm[4];
  for (int c = 0; c < 3; ++c) pm[c] = channel(p, c) * tint[c] / 255 * a / 255;
  pm[3] = a;
  EXPECT_LE(worst_difference(got, over_reference(pm, background)), 2);
}

// Unturned and unfiltered (a pulsing button, a tinted text): each target pixel shows the
// source pixel under its centre, faded and tinted, and nothing outside the image is touched.
TEST(TurningBlit, AnUnturnedImageShowsTheNearestPixelFadedAndTinted) {
  const Picture pic(41, 29);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  struct Case {
    double scale, x, y;
    std::uint8_t alpha, r, g, b;
    double scale_y = 0;  // stretched, when set
  };
  // At its own size on whole pixels, enlarged, shrunk, a hair off its size, faded, tinted,
  // reaching past the left, top, right and bottom edges, and stretched either way.
  const Case cases[] = {{1, 50, 40, 255, 255, 255, 255},        {1.7, 50.3, 39.6, 255, 255, 255, 255},
                        {0.62, 50, 40, 255, 255, 255, 255},     {1.003, 50.5, 40.25, 255, 255, 255, 255},
                        {1, 50, 40, 128, 255, 255, 255},        {1.25, 50, 40, 200, 255, 40, 128},
                        {1, -4, 3, 255, 255, 255, 255},         {2.2, 95, 70, 90, 10, 200, 255},
                        {0.8, 50, 40, 255, 255, 255, 255, 1.3}, {1.6, 48.5, 41, 180, 255, 255, 255, 0.9}};
  for (const Case& k : cases) {
    Screen screen(100, 80);
    Turn t;
    t.pivot_x = 20, t.pivot_y = 14;
    t.x = k.x, t.y = k.y;
    t.scale = k.scale;
    t.scale_y = k.scale_y;
    t.alpha = k.alpha, t.r = k.r, t.g = k.g, t.b = k.b;
    t.smooth = false;
    const double ky = k.scale_y > 0 ? k.scale_y : k.scale;
    turn_blit(src, t, screen.target());
    int worst = 0, shown = 0;
    for (int y = 0; y < screen.h; ++y)
      for (int x = 0; x < screen.w; ++x) {
        const int sx = static_cast<int>(std::floor((x + 0.5 - t.x) / t.scale + t.pivot_x));
        const int sy = static_cast<int>(std::floor((y + 0.5 - t.y) / ky + t.pivot_y));
        std::uint32_t want = background;
        if (sx >= 0 && sy >= 0 && sx < pic.w && sy < pic.h && channel(pic.at(sx, sy), 3) > 0) {
          const std::uint32_t p = pic.at(sx, sy);
          const double a = channel(p, 3) * k.alpha / 255.0, tint[3] = {k.b / 255.0, k.g / 255.0, k.r / 255.0};
          double pm[4];
          for (int c = 0; c < 3; ++c) pm[c] = channel(p, c) * tint[c] * a / 255;
          pm[3] = a;
          want = over_reference(pm, background);
          ++shown;
        }
        worst = std::max(worst, worst_difference(screen.at(x, y), want));
      }
    EXPECT_LE(worst, 3) << "scale " << k.scale << " at " << k.x << "," << k.y << " alpha " << int(k.alpha);
    EXPECT_GT(shown, 0);
  }
}

TEST(TurningBlit, AnImageKeptTurnedDrawsTheSamePixels) {
  const Picture pic(90, 70);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  set_reach(src, 45, 35);
  for (const double angle : {0.0, 12.5, 200.0}) {
    Turn t;
    t.pivot_x = 45, t.pivot_y = 35;
    t.x = 70.4, t.y = 10;  // partly above the screen
    t.angle = angle;
    Screen direct(150, 120), kept(150, 120);
    turn_blit(src, t, direct.target());
    TurnedImage img;
    make_turned(src, t, kept.w, kept.h, img);
    draw_turned(img, kept.target());
    EXPECT_TRUE(direct.px == kept.px) << "angle " << angle;
    EXPECT_TRUE(same_turn(img.turn, t));
  }
  // Beside the target, level with its rows (a walker's limb past the screen's edge): nothing
  // to keep, and drawing it touches nothing.
  for (const double x : {-200.0, 400.0}) {
    Turn t;
    t.pivot_x = 45, t.pivot_y = 35;
    t.x = x, t.y = 60;
    t.angle = 30;
    Screen kept(150, 120);
    TurnedImage img;
    make_turned(src, t, kept.w, kept.h, img);
    draw_turned(img, kept.target());
    EXPECT_EQ(std::count(kept.px.begin(), kept.px.end(), background), static_cast<long>(kept.px.size())) << "at " << x;
  }
}

TEST(TurningBlit, AnImageKeptTurnedInBandsIsTheOneMadeAtOnce) {
  // Made in the pauses between frames, a few rows a pause: band edges must not show.
  const Picture pic(90, 70);
  TurnSource src = make_turn_source(pic.px.data(), pic.w * 4, pic.w, pic.h);
  set_reach(src, 45, 35);
  Turn t;
  t.pivot_x = 45, t.pivot_y = 35;
  t.x = 70.4, t.y = 10;  // partly above the screen
  t.angle = 33.3;
  TurnedImage whole;
  make_turned(src, t, 150, 120, whole);
  ASSERT_GT(whole.h, 20);
  for (const int band : {1, 7, 48, 1000}) {
    TurnedImage made;
    begin_turned(src, t, 150, 120, made);
    int steps = 0;
    while (!turn_more(src, made, band)) ASSERT_LT(++steps, 1000);
    EXPECT_TRUE(made.complete());
    EXPECT_TRUE(made.px == whole.px) << "bands of " << band;
    ASSERT_EQ(made.rows.size(), whole.rows.size());
    ASSERT_EQ(made.runs.size(), whole.runs.size()) << "bands of " << band;
    for (std::size_t y = 0; y < whole.rows.size(); ++y) {
      EXPECT_EQ(made.rows[y].first, whole.rows[y].first);
      EXPECT_EQ(made.rows[y].last, whole.rows[y].last);
      EXPECT_EQ(made.rows[y].runs, whole.rows[y].runs);
      EXPECT_EQ(made.rows[y].run_count, whole.rows[y].run_count);
    }
    Screen a(150, 120), b(150, 120);
    draw_turned(whole, a.target());
    draw_turned(made, b.target());
    EXPECT_TRUE(a.px == b.px) << "bands of " << band;
  }
}

// The wheel mid-spin on the real renderer, drawn with a fixed start so both runs match.
Image wheel_mid_spin(int dw, int dh, bool direct, std::size_t* turning_bytes = nullptr, int* face_px = nullptr) {
  Scene s = Scene::open(dw, dh, std::string("turn_wheel_") + (direct ? "direct" : "renderer"));
  if (!s.platform) return {};
  s.platform->sdl_canvas().set_direct_turn(direct);
  Game& g = *s.game;
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  g.room.create<game_settings>(0, 0);  // the wheel's tick asks its effects switch
  s.drawer([](Canvas& c) { c.rect(0, 0, 1440, 3000, Color{60, 20, 80}, 1); }, 10000);
  wheel& w = g.room.create<wheel>(g.room_width / 2, g.room_height / 2);
  s.frames(70);
  w.release();
  w.glow_shown = false;
  w.wheel_angle = 17.3;
  w.turn().spinning = true;
  w.force = w.start_force = 12;
  w.full_speed_frames = 400;
  s.frames(300);  // a long spin: every angle comes round many times
  Image img = s.frames(1, std::string("turn_wheel_") + std::to_string(dw) + (direct ? "_direct.png" : "_renderer.png"));
  if (turning_bytes) *turning_bytes = s.platform->sdl_canvas().turning_bytes();
  if (face_px) *face_px = static_cast<int>(std::lround(2 * w.face_height * s.platform->sdl_canvas().pixels_per_unit()));
  EXPECT_TRUE(w.turn().spinning);
  return img;
}

TEST(TurningRender, TheWheelTurnedDirectlyLooksLikeTheRenderersTurningAndKeepsNoCopyPerAngle) {
  for (const auto& [dw, dh] : {std::pair{600, 800}, std::pair{1536, 2048}}) {
    std::size_t bytes = 0;
    int face = 0;
    const Image direct = wheel_mid_spin(dw, dh, true, &bytes, &face);
    const Image renderer = wheel_mid_spin(dw, dh, false);
    ASSERT_FALSE(direct.empty());
    ASSERT_EQ(direct.pixels.size(), renderer.pixels.size());
    // Both take the nearest pixel while turning fast; they may round a sample position
    // differently along edges, but the picture is the same.
    long far_off = 0;
    double total = 0;
    for (std::size_t i = 0; i < direct.pixels.size(); ++i) {
      const int d = worst_difference(direct.pixels[i], renderer.pixels[i]);
      total += d;
      far_off += d > 64;
    }
    const double n = static_cast<double>(direct.pixels.size());
    EXPECT_LT(far_off / n, 0.01) << dw << "x" << dh;
    EXPECT_LT(total / n, 2.0) << dw << "x" << dh;
    // What turning holds: the face's source and a few small texts, not a copy per angle.
    const double face_bytes = 4.0 * (face + 2) * (face + 2);
    EXPECT_LT(static_cast<double>(bytes), 1.5 * face_bytes) << dw << "x" << dh;
  }
}

TEST(TurningRender, AWheelAtRestIsKeptTurnedBetweenFramesAndLooksTheSame) {
  // With pauses between frames, the frame that finds the wheel standing turns it once, not a
  // second time into its kept copy; the copy is made in the pause and drawn from after. Frames
  // that leave no pause get the copy at once, as do frames that left pauses too short to use.
  SKIP_UNLESS_SOFTWARE_RENDERER();
  for (const double pause_ms : {10.0, 0.0}) {
    SCOPED_TRACE("pauses of " + std::to_string(pause_ms) + " ms");
    Scene s = Scene::open(600, 800, "turn_wheel_at_rest");
    ASSERT_TRUE(s.platform);
    SdlCanvas& canvas = s.platform->sdl_canvas();
    canvas.set_idle_pauses(true);
    canvas.set_last_pause(pause_ms);
    Game& g = *s.game;
    load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
    g.room.create<game_settings>(0, 0);
    s.drawer([](Canvas& c) { c.rect(0, 0, 1440, 3000, Color{60, 20, 80}, 1); }, 10000);
    wheel& w = g.room.create<wheel>(g.room_width / 2, g.room_height / 2);
    s.frames(70);
    w.glow_shown = false;
    w.wheel_angle = 17.3;  // at rest, turned
    // Whatever waits for a pause is made now: the frames below get none of their own.
    while (canvas.make_art_ahead(1000)) {
    }
    s.frames(1);  // turned for the first time: its turning source made
    const std::size_t before = canvas.turning_bytes();
    const Image standing = s.frames(2);
    const std::size_t waiting = canvas.turning_bytes();
    EXPECT_FALSE(canvas.make_art_ahead(1000)) << "everything made in one long pause";
    const std::size_t kept = canvas.turning_bytes();
    const Image from_copy = s.frames(1);
    ASSERT_FALSE(standing.empty());
    EXPECT_TRUE(standing.pixels == from_copy.pixels) << "the kept copy draws what the turn drew";
    const double copy_bytes = 0.5 * std::pow(2 * w.face_height * canvas.pixels_per_unit(), 2);
    const double in_frames = static_cast<double>(waiting - std::min(waiting, before)),
                 in_pause = static_cast<double>(kept - std::min(kept, waiting));
    if (pause_ms > 0) {
      EXPECT_LT(in_frames, copy_bytes) << "no copy made within the frames";
      EXPECT_GT(in_pause, copy_bytes) << "the copy made in the pause";
    } else {
      EXPECT_GT(in_frames, copy_bytes) << "the copy made within the frame that found it standing";
      EXPECT_LT(in_pause, copy_bytes);
    }
  }
}

}  // namespace
}  // namespace wt::test
