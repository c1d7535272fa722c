/*
 * Shows one building's picture, level and income in a panel that slides in from above, together
 * with a close button and, below the top level, a build_action button. Creation arms the slide,
 * the picture pulse and a one-frame wait for set_up, which works out the rates and requirements
 * that on_draw prints. Timers carry all the motion, each firing changing one value and arming the
 * next. Buying or upgrading changes the panel's fields from outside and starts the level
 * animation, whose end wakes the button again. Closing runs through start_slide_out and ends in
 * close, which removes the panel's helpers with it.
 */
#include "city/build_details.h"

#include <vector>

#include "city/build_action.h"
#include "city/buildings.h"
#include "city/catalogue.h"
#include "city/detail_click_blocker.h"
#include "city/exit_build_details.h"
#include "platform/easing.h"
#include "platform/game.h"
#include "platform/text_util.h"
#include "shell/gg_settings.h"
#include "shell/lang.h"

namespace wt {

namespace {

constexpr double pic_dy = -410;       // the picture's middle, above the panel's centre
constexpr double pic_base_scale = 0.72;
constexpr double small_symbol = 56;   // width of the small wheel-money symbol in a line

// One line of pieces laid out side by side and centred: texts and the small money symbol.
struct Piece {
  std::string text;  // empty: the symbol
};

// Measures all pieces first, because the left edge depends on the total width. Widths of 56, 100
// and 144 add up to 300, so the line starts at cx - 150, with the symbol's middle at cx - 122 and
// the first text at cx - 94.
void draw_line(Canvas& c, const std::vector<Piece>& pieces, double cx, double y, Font font, Color col,
               double scale) {
  double total = 0;
  std::vector<double> widths;
  for (const Piece& p : pieces) {
    widths.push_back(p.text.empty() ? small_symbol * scale : c.text_width(p.text, font, scale));
    total += widths.back();
  }
  double left = cx - total / 2;
  TextStyle st;
  st.font = font;
  st.align = Align::left;
  st.color = col;
  st.scale = scale;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].text.empty())
      c.sprite("money_wheel_small", 0, left + widths[i] / 2, y, scale, scale);
    else
      c.text(pieces[i].text, left, y, st);
    left += widths[i];
  }
}

std::string interval_text(const GameState& gs, int minutes) {
  // The leading blanks are the gap after the amount, as draw_line puts pieces side by side without
  // any space.
  return "    " + lang(gs, "pro") + " " + std::to_string(minutes) + " " + lang(gs, "min");
}

}  // namespace

// Any non-zero owned is stored as 1, which the test for exactly 1 in set_up depends on.
build_details::build_details(int owned, std::string building_name, int type, int lvl, int next_lvl,
                             InstanceId caller)
    : buyed(owned ? 1 : 0),
      name(std::move(building_name)),
      build_type(type),
      level(lvl),
      next_level(next_lvl),
      caller_id(caller) {}

// Uses panel_scale and falls back to a fixed 600 when the sprite is not found, so the close button
// still gets a place.
double build_details::half_width() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return s ? s->width * panel_scale / 2 : 600;
}

double build_details::half_height() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return s ? s->height * panel_scale / 2 : 560;
}

void build_details::on_create() {
  // Must be set before the close button is created, since half_width and half_height look the
  // sprite up by this name.
  sprite = "detail_panel";
  xscale = yscale = panel_scale;
  depth = panel_depth;
  room().create<exit_build_details>(x + half_width(), y - half_height(), id());
  slide = 0;
  alarm[1] = 1;
  pic_pulse = 1;
  pic_scale = 1;
  alarm[5] = 1;
  alarm[2] = 1;
}

// Runs from timer 2, one frame after creation. The requirements are fetched only for a building
// not yet owned, the one case in which on_draw lists them.
void build_details::set_up() {
  if (level < max_building_level)
    room().create<build_action>(x, y + half_height(), id(), buyed == 1 ? 1 : 0);
  // Both fields start out equal; buy_button later takes not_buyed_money_per_min as the income of
  // the building it has bought.
  money_per_min = not_buyed_money_per_min = money_per_min_with_lvl(build_type, level);
  if (level < max_building_level) money_per_min_next = money_per_min_with_lvl(build_type, next_level);
  minutes_for_money = get_minutes_for_payout(build_type);
  if (!buyed) {
    map_needed_bldngs = get_needed_buildings(game(), build_type);
    map_size = static_cast<int>(map_needed_bldngs.size());
  }
}

void build_details::start_slide_out() {
  if (closing_) return;
  closing_ = true;
  // Stops the slide-in, which would otherwise go on writing slide and y against timer 3.
  alarm[1] = -1;
  slide = 1;
  alarm[3] = 1;
}

void build_details::start_level_animation() {
  level_anim = 1;
  // Timer 7 may still be growing the texts from an earlier change; stopping it keeps the two
  // halves from pulling level_anim in opposite directions.
  alarm[7] = -1;
  alarm[6] = 1;
}

void build_details::close() {
  if (closed_) return;  // the close button's removal comes back here
  closed_ = true;
  // Buttons are matched by panel_id, so those that belong to another panel stay.
  for (build_action* b : room().all<build_action>())
    if (b->panel_id == id()) b->destroy();
  for (exit_build_details* e : room().all<exit_build_details>())
    if (e->panel_id == id()) e->destroy();
  if (detail_click_blocker* d = room().find<detail_click_blocker>()) d->destroy();
  map_needed_bldngs.clear();
  map_size = 0;
  destroy();
}

void build_details::on_alarm(int k) {
  const double h = game().room_height;
  switch (k) {
    case 1:  // slide in from a screen height above to the centre, overshooting a little
      slide += 0.025;
      // With the curve at 0 the panel is at -h, with the curve at 1 at -h + 1.5h = h / 2, the
      // middle of the screen.
      y = -h + 1.5 * h * ease(ease_back_inout, slide);
      if (slide <= 1) alarm[1] = 1;
      break;
    case 2: set_up(); break;
    case 3:  // slide out upwards; the close button's removal ends everything
      slide -= 0.025;
      // The way out ends at h / 2 - h = -h / 2, half a screen above the top edge.
      y = h / 2 - h * (1 - ease(ease_back_inout, slide));
      if (slide < 0) {
        bool had_button = false;
        for (exit_build_details* e : room().all<exit_build_details>())
          if (e->panel_id == id()) e->destroy(), had_button = true;
        // With no close button left there is no removal to trigger the end, so the panel closes
        // itself.
        if (!had_button) close();
      } else {
        alarm[3] = 1;
      }
      break;
    case 5:  // picture pulse: shrink to 0.92
      pic_pulse -= 0.001;
      pic_scale = ease(ease_sine_inout, pic_pulse);
      // Timers 5 and 4 hand over to each other for as long as the panel exists, with about 80
      // steps of 0.001 each way.
      if (pic_pulse <= 0.92) alarm[4] = 1; else alarm[5] = 1;
      break;
    case 4:  // and grow back to 1
      pic_pulse += 0.001;
      pic_scale = ease(ease_sine_inout, pic_pulse);
      if (pic_pulse >= 1) alarm[5] = 1; else alarm[4] = 1;
      break;
    case 6:  // level texts shrink away
      // About 21 frames take level_anim from 1 to just below 0, then timer 7 brings it back up.
      if (level_anim >= 0) {
        level_anim -= 0.05;
        level_scale = ease(ease_quint_in, level_anim);
        alarm[6] = 1;
      } else {
        alarm[7] = 1;
      }
      break;
    case 7:  // and bounce back
      if (level_anim <= 1) {
        level_anim += 0.05;
        level_scale = ease(ease_bounce_out, level_anim);
        alarm[7] = 1;
      } else {
        // level_anim can step past 1, so the scale is set to exactly 1 at the end.
        level_scale = 1;
        // After an upgrade on_release arms no timer of its own, so the button depends on this to
        // work again.
        for (build_action* b : room().all<build_action>())
          if (b->panel_id == id()) b->active = true;
      }
      break;
    default: break;
  }
}

void build_details::draw_b_pic(Canvas& c) const {
  const double py = y + pic_dy;
  c.sprite("detail_backdrop", 0, x, py, pic_scale, pic_scale);
  const std::string spr = building_sprite(build_type);
  const SpriteInfo* s = game().sprites.find(spr);
  // The backdrop is already drawn by now and stays empty when the building has no sprite.
  if (!s) return;
  const double scale = pic_base_scale * pic_scale;
  // Place the drawn building's middle, not the sprite's origin, on the backdrop.
  const double mid_x = s->width / 2 - s->origin_x;
  // The height uses the bounding box, so empty space above or below the building does not push it
  // off centre.
  const double mid_y = (s->bbox.top + s->bbox.bottom) / 2 - s->origin_y;
  const double shift = (build_type == 3 || build_type == 11) ? 0 : -25;
  // A sprite 400 wide with its origin at the left edge has mid_x 200; at scale 0.72 and shift -25
  // it is drawn at x - 25 - 144 = x - 169.
  c.sprite(spr, 0, x + shift - mid_x * scale, py - mid_y * scale, scale, scale);
}

void build_details::on_draw(Canvas& c) {
  const GameState& g = gs();
  Instance::on_draw(c);
  draw_b_pic(c);

  TextStyle heading;
  heading.font = Font::heading;
  heading.color = gg_settings::col_m_lila;
  TextStyle body;
  body.font = Font::body;
  body.color = gg_settings::col_m_pink;

  c.text(lang(g, "bname" + std::to_string(build_type)), x, y - 250, heading);
  // One-digit types are padded to two digits: type 4 gives theme04, type 11 gives theme11.
  const std::string theme_key = std::string("theme") + (build_type < 10 ? "0" : "") + std::to_string(build_type);
  c.text(lang(g, "thememain") + lang(g, theme_key), x, y - 175, body);

  if (buyed) {
    TextStyle lvl = heading;
    // Only the level and income lines follow level_scale; the name and theme above keep their size
    // during the animation.
    lvl.scale = level_scale;
    c.text("Level: " + std::to_string(level), x, y - 70, lvl);
    draw_line(c, {{""}, {number_text(money_per_min)}, {interval_text(g, minutes_for_money)}}, x, y + 20,
              Font::body, gg_settings::col_m_pink, level_scale);
    if (level < max_building_level) {
      c.text("Level: " + std::to_string(next_level), x, y + 145, lvl);
      draw_line(c, {{""}, {number_text(money_per_min_next)}, {interval_text(g, minutes_for_money)}}, x,
                y + 235, Font::body, gg_settings::col_m_pink, level_scale);
    } else {
      c.text(lang(g, "maxlvl1"), x, y + 220, heading);
      c.text(lang(g, "maxlvl2"), x, y + 330, heading);
    }
    return;
  }

  c.text(lang(g, "need"), x, y - 90, body);
  double ly = y;
  // Going through building_keys and not the map gives the lines the order of that list.
  for (std::string_view key : building_keys) {
    auto it = map_needed_bldngs.find(std::string(key));
    if (it == map_needed_bldngs.end()) continue;
    const int need = required_level(it->second);
    const std::string line = get_bname_show(g, key) + " Level " + std::to_string(need);
    c.text(line, x, ly, body);
    // Stays false when no building in the city has this name, so the requirement is then marked as
    // missing.
    bool met = false;
    for (InstanceId bid : g.building_inst)
      if (const buildings* b = room().get<buildings>(bid); b && b->name == key) met = requirement_met(b->level, it->second);
    const double mx = x + c.text_width(line, Font::body, 1) / 2 + 45;
    c.sprite(met ? "mark_reached" : "mark_missing", 0, mx, ly);
    ly += need_line_step;
  }
  // The offset depends on map_size, the number of requirements, because the list above grows by
  // one line for each.
  draw_line(c, {{"Level 1: " + number_text(not_buyed_money_per_min)}, {""}, {interval_text(g, minutes_for_money)}},
            x, y + level1_line_dy(map_size), Font::body, gg_settings::col_m_pink, 1);
}

}  // namespace wt
