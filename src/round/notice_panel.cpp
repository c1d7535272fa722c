/*
 * Puts up modal notices, each made of a blocker, a panel and an Ok button on three neighbouring
 * depths, where a lower depth is nearer the player. open_notice creates the three and links them
 * by instance id, so a partner that has gone is found as null. From then on the panel's step sets
 * the button's size and height, and a release on the button destroys the panel, whose on_destroy
 * takes the blocker and button along.
 */
#include "round/notice_panel.h"

#include "core/screen_cover.h"

#include "board/board_layout.h"
#include "core/game.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "round/charges_button.h"
#include "round/round_end.h"
#include "core/layout.h"

namespace wt {

namespace {
// Each purpose has its own level, so two notices never share a depth.
double blocker_depth(notice_purpose p) { return wheel_screen_depth::notice_blocker - 3 * static_cast<int>(p); }
}  // namespace

void notice_blocker::on_create() { cover_with(*this, Cover::notice); }

void notice_blocker::on_draw(Canvas& c) {
  if (darkens) dim_screen(game(), c, 0.5);
}

void notice_panel::on_create() {
  sprite = "notice_panel";
  // The size is set here and not left to the first step, because open_notice reads panel.xscale
  // right after creation to place and scale the button.
  xscale = yscale = 2 * ease(ease_bounce_out, easing);
}

void notice_panel::on_step() {
  // From 0.3 in steps of 0.015 the growth takes 47 steps; the min keeps the last one from passing
  // 1.
  if (easing < 1) easing = std::min(1.0, easing + 0.015);
  xscale = yscale = 2 * ease(ease_bounce_out, easing);
  if (notice_ok_button* b = room().get<notice_ok_button>(ok)) {
    b->xscale = b->yscale = xscale / 2;
    b->y = y + notice_ok_dy * xscale / 2;
  }
}

void notice_panel::on_draw(Canvas& c) {
  c.sprite(sprite, 0, x, y, xscale, yscale);
  // Full size is a panel scale of 2, so s is 1 there and a line with dy -150 sits 150 above the
  // middle; at scale 1 it sits 75 above.
  const double s = xscale / 2;
  TextStyle st;
  st.color = palette::menu_purple;
  st.scale = s;
  for (const NoticeLine& l : lines) {
    st.font = l.font;
    c.text(text_for(state(), l.key), x, y + l.dy * s, st);
  }
}

void notice_panel::on_destroy() {
  if (Instance* b = room().get(ok)) b->destroy();
  if (Instance* b = room().get(blocker)) b->destroy();
}

void notice_ok_button::on_create() { sprite = "ok_button"; }

void notice_ok_button::on_tap() { image_index = 1; }

void notice_ok_button::on_release() {
  // The pressed image is dropped before the checks below, so it also goes when another notice
  // takes the release.
  image_index = 0;
  if (!pressed) return;
  // A release reaches every button under the finger: only the topmost notice closes.
  const auto mine = collision_box();
  for (notice_ok_button* other : room().all<notice_ok_button>()) {
    const auto theirs = other->collision_box();
    if (other != this && other->depth < depth && mine && theirs && theirs->left < mine->right &&
        mine->left < theirs->right && theirs->top < mine->bottom && mine->top < theirs->bottom)
      return;
  }
  pressed = 0;
  if (Instance* p = room().get(panel)) p->destroy();
  // Needed when the panel is already gone and its on_destroy cannot take the button along.
  destroy();
}

void notice_ok_button::on_draw(Canvas& c) {
  c.sprite(sprite, static_cast<int>(image_index), x, y, xscale, yscale);
  TextStyle st;
  st.font = Font::heading;
  st.color = palette::menu_purple;
  st.scale = xscale;
  c.text(text_for(game(), "ok"), x, y, st);
}

notice_panel& open_notice(Game& game, notice_purpose purpose, std::vector<NoticeLine> lines, bool darkens, double y) {
  const double cx = game.room_width / 2, cy = game.room_height / 2;
  const double d = blocker_depth(purpose);
  notice_blocker& blocker = game.room.create<notice_blocker>(cx, cy);
  blocker.depth = d;
  blocker.purpose = purpose;
  blocker.darkens = darkens;
  blocker.box = Rect{-cx, -cy, cx, cy};
  notice_panel& panel = game.room.create<notice_panel>(cx, y);
  panel.depth = d - 1;
  panel.purpose = purpose;
  panel.lines = std::move(lines);
  panel.blocker = blocker.id();
  notice_ok_button& ok = game.room.create<notice_ok_button>(cx, y + notice_ok_dy * panel.xscale / 2);
  ok.depth = d - 2;
  ok.panel = panel.id();
  ok.xscale = ok.yscale = panel.xscale / 2;
  panel.ok = ok.id();
  return panel;
}

bool notice_open(const Game& game, notice_purpose purpose) {
  for (notice_panel* p : game.room.all<notice_panel>())
    if (p->purpose == purpose) return true;
  return false;
}

void open_no_consonant_dialog(Game& game) {
  if (notice_open(game, notice_purpose::no_consonant)) return;
  open_notice(game, notice_purpose::no_consonant, {{"nocons1", -150, Font::body}, {"nocons2", -50, Font::body}}, true,
              game.room_height / 2);
}

bool no_consonant_dialog_open(const Game& game) { return notice_open(game, notice_purpose::no_consonant); }

void open_first_charges_panel(Game& game) {
  // Over the middle of the board, so the solve's keyboards below stay in sight.
  const SpriteInfo* wall = game.sprites.find("board_wall");
  // If the board_wall sprite is not found a height of 540 is used, so the panel's middle lies 270
  // below the top of the wall.
  open_notice(game, notice_purpose::first_charges,
              {{"ladung1", -150, Font::heading}, {"ladung2", -50, Font::body}, {"ladung3", 20, Font::body}}, false,
              board_wall_top(game) + (wall ? wall->height : 540) / 2);
}

}  // namespace wt
