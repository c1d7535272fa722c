#include "app/start_screen.h"

#include <algorithm>

#include "app/start_button.h"
#include "core/game.h"
#include "engine/easing.h"
#include "core/screen_cover.h"
#include "core/depths.h"

namespace wt {

void breathing_pulse::step() {
  value += falling ? -step_size : step_size;
  if (value <= low) value = low, falling = false;
  if (value >= 1) value = 1, falling = true;
}

double breathing_pulse::factor() const { return ease(ease_sine_inout, value); }

void start_screen::on_create() {
  depth = start_depth::screen;
  covers_screen = true;  // its background hides the city: the city is not drawn meanwhile
  cover_screen(*this);
  cover_with(*this, Cover::start_screen);
}

void start_screen::on_step() {
  logo.step();
  // The breathing logo and button leave an image at each size they dwell at; let the ones not
  // drawn any more go now and then, so a long look at the start screen costs no memory.
  if (++frames_shown % release_interval == 0) game().platform.release_textures();
}

double start_screen::logo_y() const {
  // Never closer to the top than the logo's pulse needs on a short screen.
  return std::max(game().room_height * logo_height, 330.0);
}
double start_screen::wheel_y() const { return game().room_height * 0.5; }
double start_screen::wheel_size() const {
  // 768 units on a 9:16 phone; on shorter shapes as much as fits between the logo (its largest
  // pulse) and the centre, the wheel's pointer standing 0.6 of its size above its middle.
  const double h = game().room_height;
  const double room_above = h / 2 - (logo_y() + 150 * logo_scale + 20);
  return std::clamp(std::min(h * 0.3, room_above / 0.6), 420.0, 800.0);
}

void start_screen::on_draw(Canvas& c) {
  const double w = game().room_width, h = game().room_height;
  // The background covers the screen whatever its shape, cut evenly at the sides; where it is
  // taller than the screen it shifts so that its sun rays stay centred on the logo.
  if (const SpriteInfo* bg = game().sprites.find("start_bg"); bg && bg->width > 0 && bg->height > 0) {
    const double s = std::max(w / bg->width, h / bg->height);
    const double top = std::clamp(logo_y() - rays_centre * bg->height * s, h - bg->height * s, 0.0);
    c.sprite_stretched("start_bg", 0, (w - bg->width * s) / 2, top, bg->width * s, bg->height * s);
  } else {
    c.rect(0, 0, w, h, Color{255, 214, 120}, 1);
  }
  if (const SpriteInfo* wheel = game().sprites.find("start_wheel"); wheel && wheel->width > 0) {
    const double s = wheel_size() / wheel->width;
    c.sprite("start_wheel", 0, w / 2, wheel_y(), s, s);
  }
  if (const SpriteInfo* f = game().sprites.find("start_footer"); f && f->width > 0) {
    const double s = w / f->width;
    c.sprite_stretched("start_footer", 0, 0, h - f->height * s, w, f->height * s);
  }
  const double k = logo_scale * logo.factor();
  c.sprite("start_logo", 0, w / 2, logo_y(), k, k);
}

void create_start_screen(Game& game) {
  const double w = game.room_width, h = game.room_height;
  game.room.create<start_screen>(w / 2, h / 2);
  double button_height = start_button::fallback_height;
  if (const SpriteInfo* s = game.sprites.find(start_button::sprite_name)) button_height = s->height;
  game.room.create<start_button>(w / 2, h - 2 * button_height * start_button::creation_scale);
}

}  // namespace wt
