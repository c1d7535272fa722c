// The wheel on the real renderer, at rest and mid-spin, on a phone and a tablet: every label's
// pixels lie inside its own segment, and after a stop the face under the pointer shows the
// colour of the segment that paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/folder_data.h"
#include "board/board_layout.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "render/render_fixture.h"
#include "wheel/wheel.h"

namespace wt::test {
namespace {

struct WheelScene {
  Scene s;
  wheel* w = nullptr;
};

WheelScene wheel_scene(int dw, int dh, const std::string& name, const std::string& language = "en") {
  WheelScene ws{Scene::open(dw, dh, name), nullptr};
  if (!ws.s.platform) return ws;
  Game& g = *ws.s.game;
  g.state.language = language;
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  g.room.create<game_settings>(0, 0);  // the wheel's tick asks its effects switch
  ws.s.drawer(
      [&g](Canvas& c) {
        const SpriteInfo* bg = g.sprites.find("wheel_bg");
        const double bw = bg ? std::max(g.room_width, bg->width * g.room_height / bg->height) : g.room_width;
        c.sprite_stretched("wheel_bg", 0, (g.room_width - bw) / 2, 0, bw, g.room_height);
        c.sprite("board_wall", 0, g.room_width / 2, board_wall_top(g));
      },
      10000);
  ws.w = &g.room.create<wheel>(g.room_width / 2, g.room_height / 2);
  return ws;
}

// The pixels of label p's colour round its anchor, back on the unturned face: each must lie in
// segment p (directions 30(p-1) ... 30p, inside the segments' edge). Labels near the screen's
// lower edge are skipped (the tablet hides the wheel's lower part); returns how many were
// checked.
int check_labels(const WheelScene& ws, const Image& img, const std::string& where) {
  const Scene& s = ws.s;
  const wheel& w = *ws.w;
  const auto& canvas = s.platform->sdl_canvas();
  const double cx = w.centre_x(), cy = w.centre_y, reach = 240;
  int checked = 0;
  for (int p = 1; p <= segment_count; ++p) {
    const placed_label l = place_label(p, cx, cy, w.wheel_angle);
    // A label whose text may reach past the screen's edge is not checked.
    if (l.y + 130 > s.game->room_height) continue;
    const Color want = segment(p).label_colour;
    int hits = 0, outside = 0;
    const int x0 = static_cast<int>(canvas.to_px_x(l.x - reach)), x1 = static_cast<int>(canvas.to_px_x(l.x + reach));
    const int y0 = static_cast<int>(canvas.to_px_y(l.y - reach)), y1 = static_cast<int>(canvas.to_px_y(l.y + reach));
    for (int py = std::max(0, y0); py < std::min(img.height, y1); ++py)
      for (int px = std::max(0, x0); px < std::min(img.width, x1); ++px) {
        const double lx = canvas.to_logical_x(px + 0.5), ly = canvas.to_logical_y(py + 0.5);
        // The backdrop's lights round the wheel are no label's.
        if (std::hypot(lx - cx, ly - cy) > 660 || !near(img.at(px, py), want, 12)) continue;
        ++hits;
        const double face = std::fmod(direction_to(cx, cy, lx, ly) - w.wheel_angle + 720, 360);
        const double r = std::hypot(lx - cx, ly - cy);
        if (face < 30.0 * (p - 1) - 0.5 || face > 30.0 * p + 0.5 || r > 632) ++outside;
      }
    EXPECT_GT(hits, 150) << where << ": label " << p << " is drawn";
    EXPECT_EQ(outside, 0) << where << ": label " << p << " has " << outside << " of " << hits
                          << " pixels off its segment";
    ++checked;
  }
  return checked;
}

// The face's colour near the rim, band and gradient as the art paints them.
Color rim_band(Color c) {
  auto mix = [](double a, double b, double k) { return a * (1 - k) + b * k; };
  auto ch = [&](std::uint8_t v) {
    const double band = mix(255, v, 0.8), under = mix(255, v, 0.44);
    return static_cast<std::uint8_t>(std::lround(band * 0.85 + under * 0.15));
  };
  return Color{ch(c.r), ch(c.g), ch(c.b)};
}

int nearest_segment(Color c) {
  int best = 0;
  double best_d = 1e9;
  for (int p = 1; p <= segment_count; ++p) {
    const Color b = rim_band(segment(p).label_colour);
    const double d = std::hypot(std::hypot(c.r - b.r, c.g - b.g), c.b - b.b);
    if (d < best_d) best_d = d, best = p;
  }
  return best;
}

// Joins names without operator+, which this compiler warns about wrongly in optimised builds.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

struct Device {
  int w, h;
  const char* name;
  const char* language;
};

TEST(WheelRender, LabelsLieInTheirSegmentsAtRestAndMidSpin) {
  // The German labels ("Nochmal", "+2 Züge", "Vokal") are the longest.
  for (const Device d :
       {Device{1080, 1920, "phone", "en"}, Device{1080, 1920, "phone_de", "de"}, Device{1536, 2048, "tablet", "en"}}) {
    WheelScene ws = wheel_scene(d.w, d.h, join({"wheel_", d.name}), d.language);
    ASSERT_TRUE(ws.s.platform);
    ASSERT_TRUE(ws.s.platform->sdl_canvas().fonts_ok());
    wheel& w = *ws.w;
    const Image rest = ws.s.frames(70, join({"wheel_rest_", d.name, ".png"}));
    ASSERT_FALSE(w.entering);
    EXPECT_GE(check_labels(ws, rest, join({d.name, " at rest"})), d.h == 1920 ? 12 : 6);

    // A spin under way, caught between two segments.
    w.release();
    w.glow_shown = false;
    w.turn().spinning = true;
    w.force = w.start_force = 17;
    w.full_speed_frames = 20;
    const Image spin = ws.s.frames(7, join({"wheel_spin_", d.name, ".png"}));
    ASSERT_TRUE(w.turn().spinning);
    EXPECT_NE(std::fmod(w.wheel_angle, 30.0), 0);
    EXPECT_GE(check_labels(ws, spin, join({d.name, " mid-spin"})), 5);
  }
}

TEST(WheelRender, TheFaceUnderThePointerShowsTheSegmentThatPaid) {
  WheelScene ws = wheel_scene(1080, 1920, "wheel_stop");
  ASSERT_TRUE(ws.s.platform);
  wheel& w = *ws.w;
  ws.s.frames(70);
  for (double start : {10.0, 133.0, 251.0}) {
    w.release();
    w.glow_shown = false;
    w.wheel_angle = start;
    w.turn().spinning = true;
    w.force = w.start_force = 9;
    w.full_speed_frames = 3;
    w.last_stop = 0;
    for (int i = 0; i < 600 && w.last_stop == 0; ++i) ws.s.game->frame();
    ASSERT_NE(w.last_stop, 0);
    const Image img = ws.s.frames(1, join({"wheel_stopped_", std::to_string(static_cast<int>(start)), ".png"}));
    // Just inside the rim, straight under the pointer.
    const Color under = ws.s.at(img, w.centre_x(), w.centre_y - 616);
    EXPECT_EQ(nearest_segment(under), w.last_stop)
        << "start " << start << " colour " << int(under.r) << "," << int(under.g) << "," << int(under.b);
    if (w.last_outcome == wheel_outcome::amount) {
      // The banner's rays and amount over the board's lower edge, in the segment's colour.
      const Image banner = ws.s.frames(26, join({"wheel_banner_", std::to_string(static_cast<int>(start)), ".png"}));
      EXPECT_TRUE(w.turn().banner_shown);
      int coloured = 0;
      for (double dx = -200; dx <= 200; dx += 2)
        for (double dy = -40; dy <= 40; dy += 2)
          coloured += near(ws.s.at(banner, w.centre_x() + dx, w.rays_y() + dy), w.turn().result_colour, 12);
      EXPECT_GT(coloured, 40) << "the amount is shown";
    }
  }
}

}  // namespace
}  // namespace wt::test
