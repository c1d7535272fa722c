// Sparks, rings, bursts, trails and the effects layer, drawn on the headless canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/effects.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"

namespace wt::test {
namespace {

// Effects are checked without a window by drawing them into a RecordingCanvas and reading back the
// name, place, scale, colour and alpha of each draw. Drawing takes the effects as const and so
// doesn't advance them; time passes only through step(), and the loops therefore draw first and
// step after, to catch the state of each frame. Rings, bursts, particles and trails are driven
// directly in this way. The layer test instead runs a whole Game, whose frame() does both the
// stepping and the drawing.
std::vector<DrawRecord> drawn(const Effects& fx) {
  RecordingCanvas c;
  fx.draw(c);
  return c.records();
}

TEST(Effects, SparkFlaresThenFadesAndIsGone) {
  for (SparkSize size : {SparkSize::small, SparkSize::medium, SparkSize::large}) {
    Effects fx;
    fx.spark(100, 200, size, Color{255, 255, 0});
    std::vector<double> scales;
    int frames = 0;
    // The limit of 200 ends the loop if a spark never dies; the frame count below then fails.
    while (fx.spark_count() > 0 && frames < 200) {
      const auto r = drawn(fx);
      ASSERT_EQ(r.size(), 2u);  // glow under the twinkle
      EXPECT_EQ(r[1].name, fx_spark);
      EXPECT_EQ(r[1].x, 100);
      EXPECT_EQ(r[1].y, 200);
      scales.push_back(r[1].xscale);
      fx.step();
      ++frames;
    }
    EXPECT_EQ(frames, spark_life(size));
    const auto peak = std::max_element(scales.begin(), scales.end());
    // Scale is the wanted diameter over the size of the shape image: a radius of 20 on an 80 pixel
    // shape would give 0.5. The 2% allows for a peak that falls between two frames.
    EXPECT_NEAR(*peak, 2 * spark_radius(size) / fx_shape_size, 0.02 * *peak);
    EXPECT_LT(scales.front(), *peak);
    EXPECT_LT(scales.back(), *peak * 0.3);
    EXPECT_TRUE(drawn(fx).empty());
  }
  EXPECT_LT(spark_radius(SparkSize::small), spark_radius(SparkSize::medium));
  EXPECT_LT(spark_radius(SparkSize::medium), spark_radius(SparkSize::large));
  // Sizes outside the range are clamped to the nearest end instead of being rejected.
  EXPECT_EQ(spark_size(-3), SparkSize::small);
  EXPECT_EQ(spark_size(1), SparkSize::medium);
  EXPECT_EQ(spark_size(9), SparkSize::large);
}

TEST(Effects, RingGrowsAndFadesOverItsFrames) {
  Effects fx;
  fx.ring(50, 60, Color{0, 200, 0}, 100, 30);
  // Start values chosen so the first frame passes too: any visible ring is larger than 0, and no
  // alpha reaches 2.
  double last_scale = 0, last_alpha = 2;
  for (int f = 0; f < 30; ++f) {
    const auto r = drawn(fx);
    ASSERT_EQ(r.size(), 1u) << "frame " << f;
    EXPECT_EQ(r[0].name, fx_ring);
    EXPECT_EQ(r[0].color, (Color{0, 200, 0}));
    EXPECT_GT(r[0].xscale, last_scale);
    EXPECT_LT(r[0].alpha, last_alpha);
    last_scale = r[0].xscale;
    last_alpha = r[0].alpha;
    fx.step();
  }
  EXPECT_EQ(fx.ring_count(), 0u);
  EXPECT_LE(last_scale, 2 * 100 / fx_shape_size);
}

TEST(Effects, BurstThrowsParticlesByItsRules) {
  Effects fx(42);
  BurstStyle s;  // the sparkle burst: 33 particles, steps within 4, fading by 0.01
  s.sprite = "sparkle";
  s.frames = 3;
  fx.burst(500, 600, s);
  // A reference to the live list, so after fx.step() the same ps[0] shows the moved particle.
  const auto& ps = fx.particles().particles();
  ASSERT_EQ(ps.size(), 33u);
  for (const Particle& p : ps) {
    EXPECT_GE(p.dx, -4);
    EXPECT_LE(p.dx, 4);
    EXPECT_GE(p.dy, -4);
    EXPECT_LE(p.dy, 4);
    EXPECT_GE(p.alpha, 0.5);
    EXPECT_LE(p.alpha, 1);
    EXPECT_GE(p.scale, 0.2);
    EXPECT_LE(p.scale, 0.7);
    EXPECT_EQ(p.angle, std::floor(p.angle));
    EXPECT_GE(p.frame, 0);
    EXPECT_LE(p.frame, 2);
    EXPECT_EQ(p.dangle, p.dx) << "turns by minus its horizontal step, and x falls by that step";
  }
  // A copy, unlike ps, so that it keeps the values from before the step.
  const Particle first = ps[0];
  // Drawn first where it was thrown, then it moves, turns and fades.
  RecordingCanvas c;
  fx.draw(c);
  EXPECT_EQ(c.records()[0].x, 500);
  fx.step();
  EXPECT_DOUBLE_EQ(ps[0].x, first.x + first.dx);
  EXPECT_DOUBLE_EQ(ps[0].y, first.y + first.dy);
  EXPECT_DOUBLE_EQ(ps[0].angle, first.angle + first.dangle);
  EXPECT_DOUBLE_EQ(ps[0].alpha, first.alpha - 0.01);
  // Starts at 1 for the step already made above.
  int frames = 1;
  while (!fx.idle() && frames < 1000) fx.step(), ++frames;
  // Alpha starts at 1 at most and loses 0.01 a step, which makes 100 steps, with one spare for
  // rounding. It starts at 0.5 at least, about 50 steps, hence the lower limit of 45 below.
  EXPECT_LE(frames, 101) << "every particle has faded after 100 frames";
  EXPECT_GT(frames, 45);
}

TEST(Effects, ParticleSystemKeepsItsBound) {
  ParticleSystem ps;
  ps.max_particles = 10;
  for (int i = 0; i < 25; ++i) ps.emit(Particle{});
  EXPECT_EQ(ps.size(), 10u);
  Particle timed;
  timed.life = 3;
  // Without fading, only the life of 3 can end this particle: still there after two steps, gone
  // after the third.
  timed.dalpha = 0;
  ParticleSystem t;
  t.emit(timed);
  t.step();
  t.step();
  EXPECT_EQ(t.size(), 1u);
  t.step();
  EXPECT_TRUE(t.empty());
}

TEST(Effects, TrailThinsAndFadesTowardsItsTail) {
  Trail trail(8);
  RecordingCanvas c;
  trail.add(0, 0);
  trail.draw(c, white, 20);
  EXPECT_TRUE(c.records().empty()) << "one point is no trail";
  for (int i = 1; i < 20; ++i) trail.add(i * 10, 0);
  // Twenty points were added at x 0 to 190, and a trail of 8 keeps the newest, 120 to 190.
  EXPECT_EQ(trail.size(), 8u);
  EXPECT_EQ(trail.points().front().x, 120);
  EXPECT_EQ(trail.points().back().x, 190);
  trail.draw(c, Color{255, 0, 0}, 20, 1);
  const auto& r = c.records();
  ASSERT_GT(r.size(), 5u);
  EXPECT_EQ(r.front().x, 190) << "starts at the head";
  for (std::size_t i = 1; i < r.size(); ++i) {
    EXPECT_LT(r[i].x, r[i - 1].x);
    EXPECT_LE(r[i].alpha, r[i - 1].alpha);
    EXPECT_LE(r[i].xscale, r[i - 1].xscale);
    EXPECT_EQ(r[i].name, fx_disc);
  }
  EXPECT_GE(r.back().x, 120);
  RecordingCanvas g;
  trail.draw_sprite(g, "coin", 0, 1, 1, 0);
  // Seven copies for eight points. They run from the oldest to the newest, the reverse of draw(),
  // which starts at the head.
  ASSERT_EQ(g.records().size(), 7u);
  EXPECT_LT(g.records().front().alpha, g.records().back().alpha) << "older copies are fainter";
}

TEST(Effects, LayerPerDepthBelongsToTheScreen) {
  HeadlessOptions o;
  o.data_dir = default_asset_dir() / "data";
  o.art_dir = default_asset_dir() / "art";
  // The process id keeps test runs going on at the same time out of each other's save folder.
  o.save_dir = std::filesystem::temp_directory_path() / ("wt_fx_" + std::to_string(::getpid()));
  HeadlessPlatform p(o);
  Game g(p, Settings{});
  // An empty starter leaves the screens without objects of their own, so the effects layers can be
  // counted alone.
  g.set_screen_starter([](Game&, Screen) {});
  g.start(Screen::city);
  // The first call for a depth creates its layer and later calls return the same one, so three
  // calls make two layers.
  Effects& a = effects(g);
  Effects& b = effects(g);
  Effects& top = effects(g, -500);
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &top);
  EXPECT_EQ(g.room.count<effects_layer>(), 2u);
  a.spark(10, 20, SparkSize::medium);
  g.frame();
  EXPECT_EQ(p.recorder.count_sprite(fx_spark), 1u);
  // The layer steps itself each frame: the spark runs out on its own.
  for (int i = 0; i < spark_life(SparkSize::medium); ++i) g.frame();
  EXPECT_EQ(p.recorder.count_sprite(fx_spark), 0u);
  // Gives the layer a live spark, so the screen change has to remove a layer still in use. The
  // references above must not be used after it.
  top.spark(1, 1, SparkSize::small);
  g.goto_screen(Screen::wheel);
  g.frame();
  EXPECT_EQ(g.room.count<effects_layer>(), 0u) << "a new screen starts without the old effects";
}

TEST(Effects, ColourMix) {
  EXPECT_EQ(mix_color(black, white, 0), black);
  EXPECT_EQ(mix_color(black, white, 1), white);
  EXPECT_EQ(mix_color(Color{0, 100, 200}, Color{100, 100, 0}, 0.5), (Color{50, 100, 100}));
  // A share above 1 is held at 1 instead of running past the second colour.
  EXPECT_EQ(mix_color(black, white, 7), white);
}

}  // namespace
}  // namespace wt::test
