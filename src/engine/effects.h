#pragma once
// Sparks, rings, particle bursts and fading trails. They are engine services that draw through
// the Canvas, so they look the same on every platform and are recorded by the headless canvas.
//
// Built-in shapes: the sprite names "fx:spark" (a four-pointed twinkle), "fx:disc", "fx:ring"
// and "fx:glow" (a soft round light) are drawn by the platform itself without art; each is
// `fx_shape_size` units across at scale 1 with its origin at the centre. Any manifest sprite
// may be used for particles as well.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/instance.h"
#include "engine/motion.h"

namespace wt {

class Engine;

inline constexpr double fx_shape_size = 64;
inline constexpr std::string_view fx_spark = "fx:spark";
inline constexpr std::string_view fx_disc = "fx:disc";
inline constexpr std::string_view fx_ring = "fx:ring";
inline constexpr std::string_view fx_glow = "fx:glow";

enum class SparkSize { small, medium, large };
// Size index as the game's objects give it (0 small, 1 medium, 2 large; others clamp).
SparkSize spark_size(int index);
double spark_radius(SparkSize s);  // logical units at its brightest
int spark_life(SparkSize s);       // frames

Color mix_color(Color a, Color b, double t);  // t = 0 gives a, 1 gives b

// A free particle: moves by its steps every frame, turns, scales and fades; it is removed once
// its opacity reaches 0 or its life runs out.
struct Particle {
  double x = 0, y = 0;
  double dx = 0, dy = 0;  // units per frame
  double gravity = 0;     // added to dy every frame
  double friction = 1;    // dx and dy are multiplied by it every frame
  double alpha = 1, dalpha = -0.01;
  double scale = 1, dscale = 0;
  double angle = 0, dangle = 0;  // degrees, degrees per frame
  Color color = white;
  std::string sprite{fx_spark};
  int frame = 0;
  int life = -1;  // frames left, or -1 for "until it has faded"
};

class ParticleSystem {
 public:
  void emit(Particle p);
  // Draw, then move: a particle is seen where it was emitted on its first frame.
  void draw(Canvas& c) const;
  void step();
  void clear() { particles_.clear(); }
  std::size_t size() const { return particles_.size(); }
  bool empty() const { return particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t max_particles = 5000;  // a runaway emitter drops its newest particles past this

 private:
  std::vector<Particle> particles_;
};

// How a burst throws its particles; every range is drawn uniformly.
struct BurstStyle {
  int count = 33;
  double step = 4;  // horizontal and vertical steps in [-step, step] units per frame
  std::string sprite{fx_spark};
  int frames = 1;  // image frames 0..frames-1 are drawn uniformly
  double alpha_min = 0.5, alpha_max = 1;
  double scale_min = 0.2, scale_max = 0.7;
  double fade = 0.01;  // opacity lost per frame
  double gravity = 0;
  bool spin_with_step = true;           // turn by minus the horizontal step every frame
  Color color = white, color2 = white;  // each particle gets a random mix of the two
};

// One layer of effects: sparks, rings and particles, advanced together and drawn together.
class Effects {
 public:
  explicit Effects(std::uint64_t seed = 0x5eedu) : rng_(seed) {}

  // A twinkle that flares up and fades out at the point.
  void spark(double x, double y, SparkSize size, Color color = white);
  // A ring that grows from a fifth of `radius` to `radius` while it fades.
  void ring(double x, double y, Color color = white, double radius = 60, int frames = 30);
  // Throws style.count particles from the point.
  void burst(double x, double y, const BurstStyle& style = {});
  void emit(Particle p) { particles_.emit(std::move(p)); }

  void step();
  void draw(Canvas& c) const;
  void clear();
  bool idle() const { return sparks_.empty() && rings_.empty() && particles_.empty(); }
  std::size_t spark_count() const { return sparks_.size(); }
  std::size_t ring_count() const { return rings_.size(); }
  ParticleSystem& particles() { return particles_; }
  const ParticleSystem& particles() const { return particles_; }

  // The layer's own random source, so effects never disturb the game's random sequence.
  double random(double n);  // uniform in [0, n)
  double random_range(double lo, double hi) { return lo + random(hi - lo); }

 private:
  struct Spark {
    double x, y, radius, angle;
    Color color;
    int age, life;
  };
  struct Ring {
    double x, y, radius;
    Color color;
    int age, life;
  };
  std::vector<Spark> sparks_;
  std::vector<Ring> rings_;
  ParticleSystem particles_;
  std::mt19937_64 rng_;
};

// The recent positions of a moving object, drawn as a ribbon that thins and fades towards
// its tail, or as fading copies of a sprite.
class Trail {
 public:
  explicit Trail(std::size_t length = 12) : length_(length < 2 ? 2 : length) {}
  void add(double x, double y);  // once per frame, with the object's position
  void clear() { points_.clear(); }
  std::size_t size() const { return points_.size(); }
  std::size_t capacity() const { return length_; }
  const std::vector<PathPoint>& points() const { return points_; }

  void draw(Canvas& c, Color color, double width, double alpha = 1) const;
  void draw_sprite(Canvas& c, std::string_view sprite, int frame, double xscale, double yscale, double angle,
                   double alpha = 1, Color tint = white) const;

 private:
  std::size_t length_;
  std::vector<PathPoint> points_;  // oldest first
};

inline constexpr double default_effects_depth = -100;

// A screen object that owns an effects layer and draws it at its depth. It belongs to the
// screen like any other object, so a change of screen clears its effects.
class effects_layer final : public Instance {
  WT_KIND(effects_layer)
 public:
  Effects fx;
  void on_step() override { fx.step(); }
  void on_draw(Canvas& c) override { fx.draw(c); }
};

// The current screen's effects layer at `depth`, created on first use.
Effects& effects(Engine& game, double depth = default_effects_depth);

}  // namespace wt
