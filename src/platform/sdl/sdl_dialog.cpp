#include "platform/sdl/sdl_dialog.h"

#include <algorithm>

#include "engine/text_util.h"

namespace wt {
namespace {

constexpr Color panel_color{255, 250, 244};
constexpr Color text_color{121, 24, 95};
constexpr Color yes_color{76, 152, 1};
constexpr Color no_color{195, 39, 89};
constexpr double panel_w = 1120, line_h = 72, button_w = 380, button_h = 150;

Color darker(Color c) { return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4), static_cast<std::uint8_t>(c.b * 3 / 4)}; }

}  // namespace

std::optional<QuestionDialog::Answer> QuestionDialog::answer(bool yes) {
  if (queue_.empty()) return std::nullopt;
  Answer a{queue_.front().id, yes};
  queue_.pop_front();
  armed_ = Button::none;
  wrapped_for_ = -1;
  return a;
}

QuestionDialog::Layout QuestionDialog::layout(std::size_t lines) const {
  Layout l;
  const double text_h = static_cast<double>(std::max<std::size_t>(lines, 1)) * line_h;
  const double height = 90 + text_h + 80 + button_h + 80;
  l.left = (w_ - panel_w) / 2;
  l.right = l.left + panel_w;
  l.top = (h_ - height) / 2;
  l.bottom = l.top + height;
  l.text_y = l.top + 90 + text_h / 2;
  const double by = l.bottom - 80 - button_h;
  const double gap = (panel_w - 2 * button_w) / 3;
  l.no = Rect{l.left + gap, by, l.left + gap + button_w, by + button_h};
  l.yes = Rect{l.right - gap - button_w, by, l.right - gap, by + button_h};
  return l;
}

QuestionDialog::Button QuestionDialog::hit(double x, double y) const {
  const Layout l = layout(lines_);
  if (l.yes.contains(x, y)) return Button::yes;
  if (l.no.contains(x, y)) return Button::no;
  return Button::none;
}

void QuestionDialog::press(double x, double y) {
  if (open()) armed_ = hit(x, y);
}

std::optional<QuestionDialog::Answer> QuestionDialog::release(double x, double y) {
  if (!open()) return std::nullopt;
  const Button b = hit(x, y);
  const Button was = armed_;
  armed_ = Button::none;
  if (b == Button::none || b != was) return std::nullopt;
  return answer(b == Button::yes);
}

void QuestionDialog::draw(SdlCanvas& c) {
  if (queue_.empty()) return;
  const Question& q = queue_.front();
  if (wrapped_for_ != q.id) {
    // Word wrap to the panel's width; the question's own line breaks stay.
    wrapped_.clear();
    lines_ = 0;
    const double max_w = panel_w - 140;
    for (const std::string& para : string_split(q.text, "\n")) {
      std::string line;
      for (const std::string& word : string_split(para, " ")) {
        if (word.empty()) continue;
        const std::string trial = line.empty() ? word : line + " " + word;
        if (!line.empty() && c.text_width(trial, Font::body, 1) > max_w) {
          wrapped_ += line + "\n";
          ++lines_;
          line = word;
        } else {
          line = trial;
        }
      }
      wrapped_ += line + "\n";
      ++lines_;
    }
    if (!wrapped_.empty()) wrapped_.pop_back();
    wrapped_for_ = q.id;
  }
  const Layout l = layout(lines_);
  c.rect(0, 0, w_, h_, black, 0.55, false);
  c.rounded_rect(l.left + 10, l.top + 16, l.right + 10, l.bottom + 16, 60, black, 0.25);
  c.rounded_rect(l.left, l.top, l.right, l.bottom, 60, panel_color, 1);
  TextStyle body;
  body.font = Font::body;
  body.color = text_color;
  c.text(wrapped_, w_ / 2, l.text_y, body);
  const bool de = lang_ == "de";
  auto button = [&](const Rect& r, Color col, bool armed, const char* label) {
    c.rounded_rect(r.left, r.top + 10, r.right, r.bottom + 10, 50, darker(col), 1);
    c.rounded_rect(r.left, r.top + (armed ? 8 : 0), r.right, r.bottom + (armed ? 8 : 0), 50, armed ? darker(col) : col, 1);
    TextStyle st;
    st.font = Font::heading;
    st.scale = 0.8;
    st.color = white;
    c.text(label, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + (armed ? 8 : 0), st);
  };
  button(l.no, no_color, armed_ == Button::no, de ? "Nein" : "No");
  button(l.yes, yes_color, armed_ == Button::yes, de ? "Ja" : "Yes");
}

}  // namespace wt
