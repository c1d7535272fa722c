/*
 * Paints an open yes/no question as the last layer of a frame, back to front: shade, panel shadow,
 * panel, text, buttons. The dialog object holds the state and the geometry; this code lends it
 * text measuring and reads the rest back.
 */
#include "platform/sdl/sdl_dialog.h"

namespace wt {
namespace {

constexpr Color panel_color{255, 250, 244};
constexpr Color text_color{121, 24, 95};
constexpr Color yes_color{76, 152, 1};
constexpr Color no_color{195, 39, 89};

// The products are ints, so they do not wrap at 255: 195 gives 585 / 4 = 146.
Color darker(Color c) {
  return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
          static_cast<std::uint8_t>(c.b * 3 / 4)};
}

}  // namespace

void draw_question(SdlCanvas& c, QuestionDialog& d, double left) {
  if (!d.open()) return;
  d.wrap([&c](std::string_view t) { return c.text_width(t, Font::body, 1); });
  using Button = QuestionDialog::Button;
  const double w = d.screen_w(), h = d.screen_h();
  const Button pressed = d.armed();
  const std::string& wrapped = d.wrapped_text();
  const std::string& lang = d.language();
  const QuestionDialog::Layout l = d.layout();
  // With left at -100 and w at 1440 the shade ends at 1540, as far past the layout on the right as
  // on the left.
  c.rect(left, 0, w - left, h, black, 0.55, false);
  c.rounded_rect(l.left + 10, l.top + 16, l.right + 10, l.bottom + 16, 60, black, 0.25);
  c.rounded_rect(l.left, l.top, l.right, l.bottom, 60, panel_color, 1);
  TextStyle body;
  body.font = Font::body;
  body.color = text_color;
  c.text(wrapped, w / 2, l.text_y, body);
  const bool de = lang == "de";
  auto button = [&](const Rect& r, Color col, bool armed, const char* label) {
    c.rounded_rect(r.left, r.top + 10, r.right, r.bottom + 10, 50, darker(col), 1);
    // An armed face drops 8 with its label, so 2 of the 10 below it still show.
    c.rounded_rect(r.left, r.top + (armed ? 8 : 0), r.right, r.bottom + (armed ? 8 : 0), 50, armed ? darker(col) : col,
                   1);
    TextStyle st;
    st.font = Font::heading;
    st.scale = 0.8;
    st.color = white;
    c.text(label, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + (armed ? 8 : 0), st);
  };
  button(l.no, no_color, pressed == Button::no, de ? "Nein" : "No");
  button(l.yes, yes_color, pressed == Button::yes, de ? "Ja" : "Yes");
}

}  // namespace wt
