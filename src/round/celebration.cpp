#include "round/celebration.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "round/round_end.h"

namespace wt {

namespace {
double sprite_height(const Game& game, std::string_view name, double fallback) {
  const SpriteInfo* s = game.sprites.find(name);
  return s ? s->height : fallback;
}
}  // namespace

void balloon::on_create() {
  sprite = "balloon";
  depth = wheel_screen_depth::balloon;
  image_index = look;
  speed = 6 + game().irandom(3);
  xscale = yscale = balloon_scale;
}

void balloon::on_step() {
  y -= speed;
  wobble += narrowing_ ? -0.0035 : 0.0035;
  if (wobble <= 0.7) narrowing_ = false;
  if (wobble >= 1) narrowing_ = true;
  xscale = balloon_scale * ease(ease_sine_inout, wobble);
  const double h = sprite_height(game(), sprite, 200) * balloon_scale;
  if (y < -2.5 * h) destroy();
}

void balloon::on_draw(Canvas& c) { c.sprite(sprite, look, x, y, xscale, yscale, angle); }

void confetti_piece::on_create() {
  sprite = "confetti";
  depth = wheel_screen_depth::confetti;
  // Drawn in turn: the order of an expression's operands differs between compilers.
  const int turn_speed = 1 + game().irandom(2);
  turn = turn_speed * (game().irandom(1) == 0 ? -1 : 1);
  fall_speed = 8 + game().irandom(7);
  timer(confetti_piece_timer::start_falling) = game().frame_rate();
}

void confetti_piece::on_alarm(int k) {
  if (static_cast<confetti_piece_timer>(k) == confetti_piece_timer::start_falling) falling = true;
}

void confetti_piece::on_step() {
  angle += turn;
  if (falling) y += fall_speed;
  const double h = sprite_height(game(), sprite, 40);
  if (y > engine().room_height + 2.5 * h) destroy();
}

void confetti_piece::on_draw(Canvas& c) { c.sprite(sprite, look, x, y, 1, 1, angle); }

void sparkle_burst::on_create() {
  depth = wheel_screen_depth::sparkle;
  fx = Effects(static_cast<std::uint64_t>(game().irandom(1 << 30)));
}

void sparkle_burst::on_step() {
  if (!thrown) {
    for (int i = 0; i < sparkle_count; ++i) {
      Particle p;
      p.x = x;
      p.y = y;
      p.sprite = "sparkle";
      p.frame = static_cast<int>(fx.random(3));
      const double h = fx.random_range(-4, 4), v = fx.random_range(-4, 4);
      p.dx = -h;
      p.dy = v;
      p.dangle = -h;
      p.alpha = fx.random_range(0.5, 1);
      p.dalpha = -0.01;
      // Sizes in tenths: a handful of raster sizes serve every burst on the screen.
      p.scale = std::round(fx.random_range(0.2, 0.7) * 10) / 10;
      p.angle = std::floor(fx.random(361));
      fx.emit(std::move(p));
    }
    thrown = true;
    return;  // drawn where it was thrown, moving from the next frame
  }
  fx.step();
  if (fx.idle()) destroy();
}

void sparkle_burst::on_draw(Canvas& c) {
  // Every sparkle looks the same turned by a quarter: drawing the angle within one quarter
  // keeps a quarter of the turned copies the renderer would otherwise keep.
  for (const Particle& p : fx.particles().particles())
    if (p.alpha > 0)
      c.sprite(p.sprite, p.frame, p.x, p.y, p.scale, p.scale, std::fmod(std::fmod(p.angle, 90) + 90, 90),
               std::min(1.0, p.alpha), p.color);
}

sparkle_burst& create_sparkle_burst(Game& game, double x, double y) { return game.room.create<sparkle_burst>(x, y); }

void create_celebration(Game& game) {
  // Drawn from the game's random source as it stands (the wheel's own celebration reseeds it
  // first), so a seeded test sees the same start every run.
  const double h = game.room_height, cx = game.room_width / 2;
  const SpriteInfo* info = game.sprites.find("balloon");
  const double b = info ? info->width : 140;
  struct Start {
    double column, low, high;
  };
  static constexpr Start starts[7] = {{9, 1.1, 1.2}, {6, 1.5, 1.8}, {4, 1.5, 1.8}, {7, 1.2, 1.4},
                                      {5, 1.3, 1.7}, {3, 1.1, 1.5}, {1, 1.1, 1.5}};
  auto between = [&game](double lo, double hi) {
    const int l = static_cast<int>(std::ceil(lo)), u = static_cast<int>(std::floor(hi));
    return static_cast<double>(l + game.irandom(u - l));
  };
  // One draw per statement: the order of a call's arguments differs between compilers.
  for (const Start& s : starts) {
    const double y = between(s.low * h, s.high * h);
    game.room.create<balloon>(s.column * b, y, game.irandom(balloon_looks - 1));
  }
  const bool ipad = game.platform.os() == OsType::ios && game.platform.device_class() == DeviceClass::tablet;
  const int first = ipad ? 75 : 100, second = ipad ? 25 : 30;
  auto confetti = [&](double spread, double top, double bottom) {
    const double x = cx + between(-spread, spread), y = between(top, bottom);
    game.room.create<confetti_piece>(x, y, game.irandom(confetti_looks - 1));
  };
  for (int i = 0; i < first; ++i) confetti(720, -1500, -300);
  for (int i = 0; i < second; ++i) confetti(360, -2500, -1500);
}

}  // namespace wt
