/*
 * Shows one text link and opens its web page, with the link's number choosing both the label and
 * the address. A link on the popup reads the music switch's bottom edge again in each step, so it
 * slides along with the popup instead of being moved by it.
 */
#include "app/legal_link.h"

#include "app/sound_switch.h"
#include "core/game.h"
#include "core/palette.h"
#include "core/service_config.h"
#include "core/texts.h"

namespace wt {

const char* legal_link::text_key() const {
  switch (type) {
    case 1: return "agb";
    case 2: return "imp";
    case 3: return "daten";
  }
  return nullptr;
}

void legal_link::on_create() {
  box = Rect{-link_width / 2, -link_height / 2, link_width / 2, link_height / 2};
  on_step();
}

void legal_link::on_step() {
  if (!follows_popup || type < 1 || type > 3) return;
  // Rows are counted in link heights of 80: the centres lie 120, 220 and 320 below the switch, 100
  // apart, so the tap areas keep a gap of 20.
  static constexpr double below_switch[3] = {1.5, 2.75, 4};
  if (const music_switch* s = room().find<music_switch>()) y = s->bottom() + below_switch[type - 1] * link_height;
}

void legal_link::on_tap() {
  if (type < 1 || type > 3) return;
  const std::string url = legal_page(game().settings, type);
  if (url.empty()) {
    game().log("legal link " + std::to_string(type) + ": no web address configured");
    return;
  }
  game().platform.open_url(url);
}

void legal_link::on_draw(Canvas& c) {
  const char* key = text_key();
  if (!key) return;
  TextStyle t;
  t.font = Font::body;
  t.color = palette::menu_purple;
  const std::string label = text_for(state(), key);
  c.text(label, x, y, t);
  // Underlined, so it reads as a link.
  const double half = c.text_width(label, t.font, t.scale) / 2;
  c.line(x - half, y + underline_below, x + half, y + underline_below, 3, palette::menu_purple, 0.7);
}

}  // namespace wt
