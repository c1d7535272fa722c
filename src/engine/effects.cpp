/*
 * Keeps short-lived visual effects as plain lists of values that step() ages and draw() turns into
 * scaled sprites. An Effects layer owns its sparks, rings and particles together with the random
 * source that varies them. Trail works apart from it, rebuilding its ribbon or sprite copies from
 * stored positions at each draw. effects() ties a layer to the current room by finding or creating
 * the object that holds it.
 */
#include "engine/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/easing.h"
#include "engine/portable_geometry.h"
#include "engine/portable_random.h"
#include "engine/engine.h"

namespace wt {

SparkSize spark_size(int index) {
  if (index <= 0) return SparkSize::small;
  if (index == 1) return SparkSize::medium;
  return SparkSize::large;
}

double spark_radius(SparkSize s) {
  switch (s) {
    case SparkSize::small: return 14;
    case SparkSize::medium: return 24;
    case SparkSize::large: return 38;
  }
  return 24;
}

int spark_life(SparkSize s) {
  switch (s) {
    case SparkSize::small: return 16;
    case SparkSize::medium: return 20;
    case SparkSize::large: return 26;
  }
  return 20;
}

Color mix_color(Color a, Color b, double t) {
  // Clamping keeps each channel between its two ends, so the cast back to eight bits cannot wrap.
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<double>(y) - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// ---- Particles ----

void ParticleSystem::emit(Particle p) {
  if (particles_.size() >= max_particles) return;
  particles_.push_back(std::move(p));
}

void ParticleSystem::draw(Canvas& c) const {
  for (const Particle& p : particles_)
    if (p.alpha > 0 && p.scale != 0)
      c.sprite(p.sprite, p.frame, p.x, p.y, p.scale, p.scale, p.angle, std::min(1.0, p.alpha), p.color);
}

void ParticleSystem::step() {
  for (Particle& p : particles_) {
    // Position moves by the old step before friction and gravity change it, so gravity first shows
    // in the movement one step later.
    p.x += p.dx;
    p.y += p.dy;
    p.dx *= p.friction;
    p.dy = p.dy * p.friction + p.gravity;
    p.angle += p.dangle;
    p.scale = std::max(0.0, p.scale + p.dscale);
    p.alpha += p.dalpha;
    // A negative life is not counted down and so never meets the life == 0 test below.
    if (p.life > 0) --p.life;
  }
  // Zero scale removes a particle only while it shrinks; one that starts at 0 and grows is kept.
  std::erase_if(particles_,
                [](const Particle& p) { return p.alpha <= 0 || p.life == 0 || (p.dscale < 0 && p.scale <= 0); });
}

// ---- Effects ----

double Effects::random(double n) { return draw_unit(rng_) * n; }

void Effects::spark(double x, double y, SparkSize size, Color color) {
  // A quarter turn covers every look of a four-pointed shape.
  sparks_.push_back(Spark{x, y, spark_radius(size), random(90), color, 0, spark_life(size)});
}

void Effects::ring(double x, double y, Color color, double radius, int frames) {
  // At least one frame, so a zero or negative count still makes a valid ring.
  rings_.push_back(Ring{x, y, radius, color, 0, std::max(1, frames)});
}

void Effects::burst(double x, double y, const BurstStyle& s) {
  for (int i = 0; i < s.count; ++i) {
    Particle p;
    p.x = x;
    p.y = y;
    p.sprite = s.sprite;
    // Truncation turns [0, frames) into a whole index from 0 to frames - 1.
    p.frame = s.frames > 1 ? static_cast<int>(random(s.frames)) : 0;
    // The order of random calls is part of the result: moving one changes what a given seed
    // produces.
    const double h = random_range(-s.step, s.step), v = random_range(-s.step, s.step);
    p.dx = -h;
    p.dy = v;
    p.gravity = s.gravity;
    p.alpha = random_range(s.alpha_min, s.alpha_max);
    p.dalpha = -s.fade;
    p.scale = random_range(s.scale_min, s.scale_max);
    p.angle = std::floor(random(361));
    p.dangle = s.spin_with_step ? -h : 0;
    p.color = mix_color(s.color, s.color2, random(1));
    particles_.emit(std::move(p));
  }
}

void Effects::step() {
  for (Spark& s : sparks_) ++s.age;
  for (Ring& r : rings_) ++r.age;
  // A spark with life 16 goes when its age reaches 16, so draw() sees ages up to 15.
  std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.life; });
  std::erase_if(rings_, [](const Ring& r) { return r.age >= r.life; });
  particles_.step();
}

void Effects::draw(Canvas& c) const {
  for (const Ring& r : rings_) {
    // Adding 1 to both keeps t strictly between 0 and 1: a life of 30 runs from 1/31 to 30/31.
    const double t = static_cast<double>(r.age + 1) / (r.life + 1);
    const double radius = r.radius * (0.2 + 0.8 * ease(ease_quad_out, t));
    // Scale is the wanted diameter over the shape's size: radius 48 gives 96 / 64 = 1.5.
    const double sc = 2 * radius / fx_shape_size;
    c.sprite(fx_ring, 0, r.x, r.y, sc, sc, 0, 1 - t, r.color);
  }
  particles_.draw(c);
  for (const Spark& s : sparks_) {
    // A quick flare over the first quarter of its life, then a slower fade.
    const double t = static_cast<double>(s.age + 1) / (s.life + 1);
    const double f = t < 0.25 ? ease(ease_quad_out, t / 0.25) : 1 - ease(ease_quad_in, (t - 0.25) / 0.75);
    // The floor of 0.05 keeps a nearly faded spark from shrinking to nothing; f still governs its
    // opacity.
    const double sc = 2 * s.radius / fx_shape_size * std::max(0.05, f);
    // The glow goes first so that the sharper twinkle lies on top.
    c.sprite(fx_glow, 0, s.x, s.y, sc * 1.5, sc * 1.5, 0, 0.45 * f, s.color);
    c.sprite(fx_spark, 0, s.x, s.y, sc, sc, s.angle + s.age * 4, f, mix_color(s.color, white, 0.4));
  }
}

void Effects::clear() {
  sparks_.clear();
  rings_.clear();
  particles_.clear();
}

// ---- Trail ----

void Trail::add(double x, double y) {
  points_.push_back({x, y});
  if (points_.size() > length_)
    points_.erase(points_.begin(), points_.begin() + static_cast<long>(points_.size() - length_));
}

void Trail::draw(Canvas& c, Color color, double width, double alpha) const {
  if (points_.size() < 2 || width <= 0) return;
  double total = 0;
  for (std::size_t i = 1; i < points_.size(); ++i)
    total += portable_hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
  // Points that all coincide have no length, and k below would divide by zero.
  if (total <= 0) return;
  // Discs close enough to read as a ribbon, but never more than 64 of them.
  const double spacing = std::max({width * 0.3, 1.5, total / 64});
  double along = 0, next = 0;
  // Walks from the newest point back to the oldest. next carries over from segment to segment, so
  // discs stay evenly spaced however unevenly the object moved.
  for (std::size_t i = points_.size() - 1; i > 0; --i) {
    const PathPoint& a = points_[i];
    const PathPoint& b = points_[i - 1];
    const double seg = portable_hypot(b.x - a.x, b.y - a.y);
    while (next <= along + seg && seg > 0) {
      const double u = (next - along) / seg;
      const double k = next / total;  // 0 at the head, 1 at the tail
      // The tail disc has a quarter of the head's radius. Opacity falls with the square: halfway
      // along it is 0.8 * 0.25 = 0.2 of alpha.
      const double r = width / 2 * (1 - 0.75 * k);
      const double sc = 2 * r / fx_shape_size;
      c.sprite(fx_disc, 0, a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, sc, sc, 0, alpha * 0.8 * (1 - k) * (1 - k),
               color);
      next += spacing;
    }
    along += seg;
  }
}

void Trail::draw_sprite(Canvas& c, std::string_view sprite, int frame, double xscale, double yscale, double angle,
                        double alpha, Color tint) const {
  const std::size_t n = points_.size();
  // Stops before the newest point, where the object itself is. With four points k is 0.25, 0.5 and
  // 0.75.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double k = static_cast<double>(i + 1) / static_cast<double>(n);  // older copies are fainter
    c.sprite(sprite, frame, points_[i].x, points_[i].y, xscale, yscale, angle, alpha * 0.5 * k * k, tint);
  }
}

// Depths are compared exactly, so nearly equal values get separate layers. The reference lives
// inside the layer object and must not outlast it.
Effects& effects(Engine& game, double depth) {
  for (effects_layer* l : game.room.all<effects_layer>())
    if (l->depth == depth) return l->fx;
  effects_layer& l = game.room.create<effects_layer>(0, 0);
  l.depth = depth;
  return l.fx;
}

}  // namespace wt
