/*
 * Asks whether to give the round up, over a dimmed screen. Opening creates a blocker across the
 * whole room and the dialog, whose on_create in turn makes the two buttons and keeps their ids.
 * Panel and buttons grow separately, each with its own easing. Yes ends the round as not won,
 * while No removes all the pieces together.
 */
#include "round/leave_dialog.h"

#include "core/screen_cover.h"

#include "core/game.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "round/round_end.h"

namespace wt {

namespace {
// Offsets for the full-size panel; the draw multiplies them by the text scale, so the lines move
// outwards as the panel grows.
constexpr double text_dy[2] = {-150, -50};
constexpr double button_dx = 210, button_dy = 150;  // full size, from the dialog's middle
}  // namespace

// This is the cover that leave_dialog_open asks about, so the blocker's presence is what marks the
// dialog as open.
void leave_blocker::on_create() { cover_with(*this, Cover::leave_dialog); }

void leave_blocker::on_draw(Canvas& c) { dim_screen(game(), c, 0.5); }

void leave_dialog::on_create() {
  sprite = "dialog_panel";
  depth = wheel_screen_depth::leave_dialog;
  xscale = yscale = 2 * ease(ease_bounce_out, easing);
  // "No" on the left and "Yes" on the right, as in the quit question of the back key (and as
  // the phones' own dialogs place them): one order in every question of the game.
  for (int confirm : {1, 0}) {
    const double dx = confirm ? button_dx : -button_dx;
    // The buttons are placed at their final distance at once and do not follow the panel's growth.
    leave_dialog_button& b = room().create<leave_dialog_button>(x + dx, y + button_dy);
    b.confirm = confirm;
    (confirm ? yes : no) = b.id();
  }
}

void leave_dialog::on_step() {
  if (easing < 1) easing = std::min(1.0, easing + 0.01);
  // The panel ends at scale 2, and the text scale in on_draw is half of that, so the text ends at
  // 1.
  xscale = yscale = 2 * ease(ease_bounce_out, easing);
}

void leave_dialog::on_draw(Canvas& c) {
  c.sprite(sprite, 0, x, y, xscale, yscale);
  TextStyle st;
  st.font = Font::body;
  st.color = palette::menu_purple;
  st.scale = xscale / 2;
  c.text(text_for(state(), "leave1"), x, y + text_dy[0] * st.scale, st);
  c.text(text_for(state(), "leave2"), x, y + text_dy[1] * st.scale, st);
}

void leave_dialog_button::on_create() {
  sprite = "dialog_button";
  depth = wheel_screen_depth::leave_dialog_button;
  xscale = yscale = ease(ease_bounce_out, easing);
}

void leave_dialog_button::on_step() {
  if (easing < 1) easing = std::min(1.0, easing + 0.01);
  xscale = yscale = ease(ease_bounce_out, easing);
}

void leave_dialog_button::on_tap() { press.tap(*this); }

void leave_dialog_button::on_release() {
  // The release counts only if the press helper accepts it as the end of a tap on this button.
  if (!press.release(*this)) return;
  if (confirm) end_round(game(), false);
  else close_leave_dialog(game());
}

void leave_dialog_button::on_global_release(double px, double py) {
  if (auto b = collision_box(); b && !b->contains(px, py)) image_index = 0;
}

void leave_dialog_button::on_draw(Canvas& c) {
  // Yes uses the frames from 0 and No those from 2, with image_index added for the pressed look.
  c.sprite(sprite, static_cast<int>(image_index) + (confirm ? 0 : 2), x, y, xscale, yscale);
  TextStyle st;
  st.font = Font::heading;
  st.color = white;
  st.scale = xscale * 0.8;
  st.effect = TextEffect::outline;
  st.effect_color = palette::menu_purple;
  st.effect_size = 4;
  c.text(text_for(state(), confirm ? "Yes" : "No"), x, y - 4 * xscale, st);
}

void open_leave_dialog(Game& game) {
  // A second call while the dialog is open would stack another blocker and dialog on top.
  if (leave_dialog_open(game)) return;
  const double cx = game.room_width / 2, cy = game.room_height / 2;
  leave_blocker& b = game.room.create<leave_blocker>(cx, cy);
  b.depth = wheel_screen_depth::leave_blocker;
  // The box is relative to the blocker's position in the middle, so half the room each way covers
  // all of it.
  b.box = Rect{-cx, -cy, cx, cy};
  game.room.create<leave_dialog>(cx, cy);
}

void close_leave_dialog(Game& game) {
  // The buttons are separate objects in the room, so they are removed here by kind along with the
  // panel and blocker.
  for (leave_dialog_button* b : game.room.all<leave_dialog_button>()) b->destroy();
  for (leave_dialog* d : game.room.all<leave_dialog>()) d->destroy();
  for (leave_blocker* b : game.room.all<leave_blocker>()) b->destroy();
}

}  // namespace wt
