/*
 * Runs the building detail panel on one-frame timers: each alarm moves one animation a step and
 * sets the timer for the next, while drawing reads the resulting position and scales. Creation
 * starts the slide and the picture's pulse, and set_up then works out the figures that on_draw
 * shows. Leaving runs through start_slide_out to the removal of the close button, which leads to
 * close(). Both ways of ending are guarded by flags, because they can be asked for more than once.
 */
#include "city/detail_panel.h"

#include <vector>

#include "city/buy_button.h"
#include "city/building.h"
#include "city/catalogue.h"
#include "city/panel_blocker.h"
#include "city/panel_close_button.h"
#include "engine/easing.h"
#include "core/palette.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "core/game_settings.h"
#include "core/money_text.h"
#include "core/texts.h"
#include "core/depths.h"

namespace wt {

std::string payout_interval_text(const GameState& state, int minutes) {
  constexpr int hour = 60, day = 24 * hour;
  const auto per = [&](int count, const char* one, const char* many) {
    return text_for(state, "pro") + " " +
           (count == 1 ? text_for(state, one) : std::to_string(count) + " " + text_for(state, many));
  };
  // The largest whole unit wins: 720 minutes give 12 hours, while 90 is no multiple of 60 and
  // stays in minutes. A count of one drops the number, so 60 reads as the bare word for an hour.
  if (minutes >= day && minutes % day == 0) return per(minutes / day, "day", "days");
  if (minutes >= hour && minutes % hour == 0) return per(minutes / hour, "hour", "hours");
  return text_for(state, "pro") + " " + std::to_string(minutes) + " " + text_for(state, "min");
}

namespace {

constexpr double pic_dy = -410;  // the picture's middle, above the panel's centre
constexpr double pic_base_scale = 0.72;
constexpr double small_symbol = 56;  // width of the small wheel-money symbol in a line
constexpr double symbol_gap = 12;    // between the symbol and its figure
constexpr double income_figure_room = 420;

// One line of pieces laid out side by side and centred: texts and the small money symbol.
struct Piece {
  std::string text;  // empty: the symbol
};

// Works in two passes, since the left edge is known only once every width is summed. A text piece
// must not be empty, or it is drawn as the symbol.
void draw_line(Canvas& c, const std::vector<Piece>& pieces, double cx, double y, Font font, Color col, double scale) {
  double total = 0;
  std::vector<double> widths;
  for (const Piece& p : pieces) {
    // The symbol keeps a little air on its right, so it never sits glued to its figure.
    widths.push_back(p.text.empty() ? (small_symbol + symbol_gap) * scale : c.text_width(p.text, font, scale));
    total += widths.back();
  }
  double left = cx - total / 2;
  TextStyle st;
  st.font = font;
  st.align = Align::left;
  st.color = col;
  st.scale = scale;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // At scale 1 the symbol's middle lies 28 in from the left, and the piece advances 68, leaving
    // symbol_gap free before the figure.
    if (pieces[i].text.empty()) c.sprite("money_wheel_small", 0, left + small_symbol * scale / 2, y, scale, scale);
    else c.text(pieces[i].text, left, y, st);
    left += widths[i];
  }
}

// The leading spaces part the interval from the amount; draw_line puts no gap between texts.
std::string interval_text(const GameState& state, int minutes) { return "    " + payout_interval_text(state, minutes); }

// Every income line of the panel has one form: an optional lead ("Level 1: "), the
// wheel-money symbol, the amount, and the payout interval.
std::vector<Piece> income_line(Canvas& c, const GameState& state, std::string lead, double amount, int minutes) {
  std::vector<Piece> line;
  if (!lead.empty()) line.push_back({std::move(lead)});
  line.push_back({""});
  // Fitted at scale 1 even when the line is drawn smaller, so the level animation does not change
  // how the amount is written.
  line.push_back({fitted_money_text(c, amount, state.language, income_figure_room, Font::body, 1)});
  line.push_back({interval_text(state, minutes)});
  return line;
}

}  // namespace

detail_panel::detail_panel(bool is_owned, std::string building_name, int type, int lvl, int next_lvl, InstanceId caller)
    : owned(is_owned),
      name(std::move(building_name)),
      building_type(type),
      level(lvl),
      next_level(next_lvl),
      caller_id(caller) {}

double detail_panel::half_width() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return s ? s->width * panel_scale / 2 : 600;
}

double detail_panel::half_height() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return s ? s->height * panel_scale / 2 : 560;
}

void detail_panel::on_create() {
  sprite = "detail_panel";
  xscale = yscale = panel_scale;
  depth = city_depth::detail_panel;
  // half_width() and half_height() look up `sprite`, so it has to be set before this line.
  room().create<panel_close_button>(x + half_width(), y - half_height(), id());
  slide = 0;
  timer(detail_panel_timer::slide_in) = 1;
  pic_pulse = 1;
  pic_scale = 1;
  timer(detail_panel_timer::picture_shrink) = 1;
  timer(detail_panel_timer::set_up) = 1;
}

// At the top level there is no button and next_income stays 0, matching the branch in on_draw that
// shows the maximum texts. The requirements are filled only for a building not owned.
void detail_panel::set_up() {
  if (level < max_building_level) room().create<buy_button>(x, y + half_height(), id(), owned ? 1 : 0);
  income = first_level_income = income_at_level(building_type, level);
  if (level < max_building_level) next_income = income_at_level(building_type, next_level);
  payout_minutes = payout_minutes_of(building_type);
  if (!owned) {
    requirements = requirements_of(game(), building_type);
    requirement_count = static_cast<int>(requirements.size());
  }
}

// A second call would set slide back to 1 and restart the exit, hence the guard. The entry timer
// is stopped so that the two motions don't both write y.
void detail_panel::start_slide_out() {
  if (closing_) return;
  closing_ = true;
  timer(detail_panel_timer::slide_in) = -1;
  slide = 1;
  timer(detail_panel_timer::slide_out) = 1;
}

// Can be called while an animation is running: the pending bounce is cancelled, so it cannot raise
// level_anim while the shrink lowers it.
void detail_panel::start_level_animation() {
  level_anim = 1;
  timer(detail_panel_timer::level_bounce) = -1;
  timer(detail_panel_timer::level_shrink) = 1;
}

void detail_panel::close() {
  if (closed_) return;  // the close button's removal comes back here
  // Set before anything is destroyed, so the nested call returns at the guard.
  closed_ = true;
  for (buy_button* b : room().all<buy_button>())
    if (b->panel_id == id()) b->destroy();
  for (panel_close_button* e : room().all<panel_close_button>())
    if (e->panel_id == id()) e->destroy();
  if (panel_blocker* d = room().find<panel_blocker>()) d->destroy();
  requirements.clear();
  requirement_count = 0;
  destroy();
}

void detail_panel::on_alarm(int k) {
  const double h = game().room_height;
  switch (static_cast<detail_panel_timer>(k)) {
    case detail_panel_timer::slide_in:  // slide in from a screen height above to the centre, overshooting a little
      slide += 0.025;
      // With h = 1920, y runs from -1920 at eased 0 to 960 at eased 1, in about 40 steps of slide.
      y = -h + 1.5 * h * ease(ease_back_inout, slide);
      if (slide <= 1) timer(detail_panel_timer::slide_in) = 1;
      break;
    case detail_panel_timer::set_up: set_up(); break;
    case detail_panel_timer::slide_out:  // slide out upwards; the close button's removal ends everything
      slide -= 0.025;
      // With h = 1920, y runs from 960 at eased 1 up to -960 at eased 0.
      y = h / 2 - h * (1 - ease(ease_back_inout, slide));
      if (slide < 0) {
        bool had_button = false;
        for (panel_close_button* e : room().all<panel_close_button>())
          if (e->panel_id == id()) e->destroy(), had_button = true;
        // With no close button left, nothing else would trigger the clean-up, so the panel does it
        // itself.
        if (!had_button) close();
      } else {
        timer(detail_panel_timer::slide_out) = 1;
      }
      break;
    case detail_panel_timer::picture_shrink:  // picture pulse: shrink to 0.92
      pic_pulse -= 0.001;
      pic_scale = ease(ease_sine_inout, pic_pulse);
      // The bound applies to pic_pulse, not to the drawn scale, which is its eased value. One way
      // takes about 80 steps of 0.001.
      if (pic_pulse <= 0.92) timer(detail_panel_timer::picture_grow) = 1;
      else timer(detail_panel_timer::picture_shrink) = 1;
      break;
    case detail_panel_timer::picture_grow:  // and grow back to 1
      pic_pulse += 0.001;
      pic_scale = ease(ease_sine_inout, pic_pulse);
      if (pic_pulse >= 1) timer(detail_panel_timer::picture_shrink) = 1;
      else timer(detail_panel_timer::picture_grow) = 1;
      break;
    case detail_panel_timer::level_shrink:  // level texts shrink away
      // Runs until level_anim is below 0; the bounce then takes over from that value and raises it
      // past 1.
      if (level_anim >= 0) {
        level_anim -= 0.05;
        level_scale = ease(ease_quint_in, level_anim);
        timer(detail_panel_timer::level_shrink) = 1;
      } else {
        timer(detail_panel_timer::level_bounce) = 1;
      }
      break;
    case detail_panel_timer::level_bounce:  // and bounce back
      if (level_anim <= 1) {
        level_anim += 0.05;
        level_scale = ease(ease_bounce_out, level_anim);
        timer(detail_panel_timer::level_bounce) = 1;
      } else {
        // Ends on exactly 1, whatever the last eased step gave. Only now does this panel's button
        // become active, so a press cannot act before the new level has settled.
        level_scale = 1;
        for (buy_button* b : room().all<buy_button>())
          if (b->panel_id == id()) b->active = true;
      }
      break;
    default: break;
  }
}

// The scales must match those used for drawing: panel_scale from on_create, and pic_base_scale as
// in draw_picture with the pulse at 1.
void detail_panel::prepare_art(Canvas& c) {
  c.prepare_sprite("detail_panel", 0, panel_scale, panel_scale);
  c.prepare_sprite("detail_backdrop", 0);
  for (int type = 0; type < building_count; ++type)
    c.prepare_sprite(building_sprite(type), 0, pic_base_scale, pic_base_scale);
}

void detail_panel::draw_picture(Canvas& c) const {
  const double py = y + pic_dy;
  c.sprite("detail_backdrop", 0, x, py, pic_scale, pic_scale);
  const std::string spr = building_sprite(building_type);
  const SpriteInfo* s = game().sprites.find(spr);
  if (!s) return;
  const double scale = pic_base_scale * pic_scale;
  // Place the drawn building's middle, not the sprite's origin, on the backdrop.
  const double mid_x = s->width / 2 - s->origin_x;
  // The height uses the bounding box, so empty margins above or below don't push the building off
  // the middle; the width uses the whole image.
  const double mid_y = (s->bbox.top + s->bbox.bottom) / 2 - s->origin_y;
  // Types 3 and 11 sit centred, the others 25 to the left. The shift is not scaled, so the
  // picture's middle stays still while it pulses.
  const double shift = (building_type == 3 || building_type == 11) ? 0 : -25;
  c.sprite(spr, 0, x + shift - mid_x * scale, py - mid_y * scale, scale, scale);
}

void detail_panel::on_draw(Canvas& c) {
  const GameState& g = state();
  // The panel's own image goes first, as everything after it is drawn on top. Positions are
  // relative to x and y, so the contents slide along.
  Instance::on_draw(c);
  draw_picture(c);

  TextStyle heading;
  heading.font = Font::heading;
  heading.color = palette::menu_purple;
  TextStyle body;
  body.font = Font::body;
  body.color = palette::menu_pink;

  c.text(text_for(g, "bname" + std::to_string(building_type)), x, y - 250, heading);
  // Theme keys have two digits, unlike the name keys: type 3 gives "theme03", type 11 "theme11".
  const std::string theme_key = std::string("theme") + (building_type < 10 ? "0" : "") + std::to_string(building_type);
  c.text(text_for(g, "thememain") + text_for(g, theme_key), x, y - 175, body);

  if (owned) {
    TextStyle lvl = heading;
    lvl.scale = level_scale;
    c.text(text_for(g, "level") + ": " + std::to_string(level), x, y - 70, lvl);
    draw_line(c, income_line(c, g, "", income, payout_minutes), x, y + 20, Font::body, palette::menu_pink, level_scale);
    if (level < max_building_level) {
      c.text(text_for(g, "level") + ": " + std::to_string(next_level), x, y + 145, lvl);
      draw_line(c, income_line(c, g, "", next_income, payout_minutes), x, y + 235, Font::body, palette::menu_pink,
                level_scale);
    } else {
      c.text(text_for(g, "maxlvl1"), x, y + 220, heading);
      c.text(text_for(g, "maxlvl2"), x, y + 330, heading);
    }
    return;
  }

  c.text(text_for(g, "need"), x, y - 90, body);
  double ly = y;
  // Going through building_keys rather than the map lists the requirements in type order.
  for (std::string_view key : building_keys) {
    auto it = requirements.find(std::string(key));
    if (it == requirements.end()) continue;
    const int need = required_level(it->second);
    const std::string line = building_display_name(g, key) + " " + text_for(g, "level") + " " + std::to_string(need);
    c.text(line, x, ly, body);
    // Worked out anew at each draw from the buildings' current levels; without a matching building
    // the mark stays missing.
    bool met = false;
    for (InstanceId bid : g.city_buildings)
      if (const building* b = room().get<building>(bid); b && b->name == key)
        met = requirement_met(b->level, it->second);
    const double mx = x + c.text_width(line, Font::body, 1) / 2 + 45;
    c.sprite(met ? "mark_reached" : "mark_missing", 0, mx, ly);
    ly += requirement_line_step;
  }
  // For three requirements the last one is at y + 120 and this line at y + 225; with none it is at
  // y + 75.
  draw_line(c, income_line(c, g, text_for(g, "level") + " 1: ", first_level_income, payout_minutes), x,
            y + first_level_line_dy(requirement_count), Font::body, palette::menu_pink, 1);
}

}  // namespace wt
