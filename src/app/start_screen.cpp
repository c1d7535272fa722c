#include "app/start_screen.h"

#include <algorithm>

#include "app/legal_link.h"
#include "app/start_button.h"
#include "core/game.h"
#include "engine/easing.h"
#include "core/screen_cover.h"
#include "core/depths.h"
#include "core/layout.h"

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
  waiting_for_art = game().platform.canvas().makes_art_ahead();
}

void start_screen::show_button(bool shown) {
  for (start_button* b : room().all<start_button>()) b->visible = shown;
  for (legal_link* l : room().all<legal_link>())
    if (!l->follows_popup) l->visible = shown;
}

void start_screen::name_art_ahead(Canvas& c) {
  // Held in memory too: the tap that ends this screen may come the moment its button shows.
  PreparingCanvas preparing(c, true);
  Canvas& ahead = preparing;
  draw_pieces(ahead);
  // Its button and links (hidden meanwhile), then what it covers, from the bottom up as drawn.
  for (start_button* b : room().all<start_button>()) b->on_draw(ahead);
  for (legal_link* l : room().all<legal_link>()) l->on_draw(ahead);
  std::vector<Instance*> below;
  room().each([&](Instance& i) {
    if (&i != this && !i.destroyed() && i.visible && i.depth > depth) below.push_back(&i);
  });
  std::stable_sort(below.begin(), below.end(), [](Instance* a, Instance* b) { return a->depth > b->depth; });
  for (Instance* i : below) i->on_draw(ahead);
}

void start_screen::on_step() {
  // The logo holds still while the screen waits for its art: it is first drawn at the size
  // its art was made for.
  if (!waiting_for_art) logo.step();
  // The breathing logo and button leave an image at each size they dwell at; let the ones not
  // drawn any more go now and then, so a long look at the start screen costs no memory.
  if (++frames_shown % release_interval == 0) game().platform.release_textures();
}

double start_screen::logo_y() const {
  // Never closer to the top than the logo's pulse needs on a short screen.
  return std::max(game().room_height * logo_height, usable_top(game()) + 330.0);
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
  if (waiting_for_art) {
    if (!art_named) {
      art_named = true;
      name_art_ahead(c);
    }
    if (c.art_ahead_waiting() && ++frames_waited < art_wait_max) {
      c.rect(screen_span(game()).left, 0, screen_span(game()).right, game().room_height, plain, 1);
      return;
    }
    waiting_for_art = false;
    show_button(true);
  }
  draw_pieces(c);
}

void start_screen::draw_pieces(Canvas& c) const {
  const double w = game().room_width, h = game().room_height;
  const double left = screen_span(game()).left, across = screen_span(game()).width();
  // The background covers the screen whatever its shape, cut evenly at the sides; where it is
  // taller than the screen it shifts so that its sun rays stay centred on the logo.
  if (const SpriteInfo* bg = game().sprites.find("start_bg"); bg && bg->width > 0 && bg->height > 0) {
    const double s = std::max(across / bg->width, h / bg->height);
    const double top = std::clamp(logo_y() - rays_centre * bg->height * s, h - bg->height * s, 0.0);
    c.sprite_stretched("start_bg", 0, (w - bg->width * s) / 2, top, bg->width * s, bg->height * s);
  } else {
    c.rect(left, 0, left + across, h, plain, 1);
  }
  if (const SpriteInfo* wheel = game().sprites.find("start_wheel"); wheel && wheel->width > 0) {
    const double s = wheel_size() / wheel->width;
    c.sprite("start_wheel", 0, w / 2, wheel_y(), s, s);
  }
  if (const SpriteInfo* f = game().sprites.find("start_footer"); f && f->width > 0) {
    const double s = across / f->width;
    const double bottom = usable_bottom(game());
    c.sprite_stretched("start_footer", 0, left, bottom - f->height * s, across, f->height * s);
    // Raised over a covered bottom edge, the footer's plain lower part runs on to the edge.
    if (bottom < h) c.rect(left, bottom - 2, left + across, h, footer_plain, 1);
  }
  const double k = logo_scale * logo.factor();
  c.sprite("start_logo", 0, w / 2, logo_y(), k, k);
}

void create_start_screen(Game& game) {
  const double w = game.room_width, h = game.room_height;
  start_screen& screen = game.room.create<start_screen>(w / 2, h / 2);
  double button_height = start_button::fallback_height;
  if (const SpriteInfo* s = game.sprites.find(start_button::sprite_name)) button_height = s->height;
  game.room.create<start_button>(w / 2, usable_bottom(game) - 2 * button_height * start_button::creation_scale);
  if (screen.waiting_for_art) screen.show_button(false);
}

}  // namespace wt
