/*
 * Grows a one- or two-line message over its glow and removes it when its timer runs out. The
 * caller fills in text, colour and style after creation, and stepping and drawing read them afresh
 * each frame.
 */
#include "guess/outcome_message.h"

#include <algorithm>

#include "board/board_layout.h"
#include "core/depths.h"

namespace wt {

namespace {
constexpr int life = 120;
constexpr double widest = 1300;  // a grown message stays inside the screen's margins
}  // namespace

void outcome_message::on_create() {
  depth = wheel_screen_depth::outcome_message;
  timer(outcome_message_timer::remove) = life;
}

void outcome_message::on_alarm(int k) {
  if (static_cast<outcome_message_timer>(k) == outcome_message_timer::remove) destroy();
}

void outcome_message::on_step() {
  const double full = style == 2 ? 1.5 : 2;
  // Style 2 goes from 1 to 1.5 in five frames, tilting to -5 on the way; the frame after full size
  // sets it upright again.
  if (scale >= 1 && scale < full) {
    scale = std::min(full, scale + (style == 2 ? 0.1 : 0.2));
    if (style != 0) angle -= 1;
  } else {
    angle = 0;
  }
}

void outcome_message::on_draw(Canvas& c) {
  const bool one_line = second_line == "0";
  TextStyle st;
  st.color = colour;
  st.angle = angle;
  st.effect = TextEffect::outline;
  st.effect_color = colour == white ? Color{70, 10, 60} : white;
  st.effect_size = 4;
  // Long texts (and German ones) shrink until they fit across the screen.
  double s = scale;
  if (one_line) {
    st.font = Font::heading;
    // A text 1000 wide is held at scale 1.3 even when the message has grown to 2. The lower bound
    // of 1 keeps an empty text from dividing by zero.
    s = std::min(s, widest / std::max(1.0, c.text_width(text, Font::heading)));
  } else {
    st.font = Font::body;
    const double w = std::max(c.text_width(text, Font::body), c.text_width(second_line, Font::body));
    s = std::min(s, widest / std::max(1.0, w));
  }
  st.scale = s;
  c.sprite(colour == white ? glow_dark_sprite : glow_light_sprite, 0, x, y, 2 * scale, 2 * scale, angle, 0.9);
  if (one_line) {
    c.text(text, x, y, st);
  } else {
    c.text(text, x, y - 30 * s, st);
    c.text(second_line, x, y + 40 * s, st);
  }
}

}  // namespace wt
