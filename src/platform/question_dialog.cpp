/*
 * Queues yes/no questions and lets the pointer or a direct answer settle the front one. The
 * panel's height depends on lines_, which wrap sets, and hit tests use the same layout. So wrap
 * has to run after the front question changes and before its buttons are placed.
 */
#include "platform/question_dialog.h"

#include <algorithm>

#include "engine/text_util.h"

namespace wt {

std::optional<QuestionDialog::Answer> QuestionDialog::answer(bool yes) {
  if (queue_.empty()) return std::nullopt;
  Answer a{queue_.front().id, yes};
  queue_.pop_front();
  // Disarming keeps a press made on this question from answering the next, and -1 makes wrap run
  // again.
  armed_ = Button::none;
  wrapped_for_ = -1;
  return a;
}

void QuestionDialog::forget(int id) {
  // This has to be read before the erase. Removing a question that is still waiting leaves the
  // armed button and the wrapped text alone.
  const bool front = !queue_.empty() && queue_.front().id == id;
  std::erase_if(queue_, [id](const Question& q) { return q.id == id; });
  if (front) {
    armed_ = Button::none;
    wrapped_for_ = -1;
  }
}

QuestionDialog::Layout QuestionDialog::layout() const {
  Layout l;
  const double text_h = static_cast<double>(std::max<std::size_t>(lines_, 1)) * line_h;
  // Two lines give 90 + 144 + 80 + 150 + 80 = 544. On a 1440 x 2560 screen the panel spans y 1008
  // to 1552, with No at x 280 to 660 and Yes at 780 to 1160.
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
  const Layout l = layout();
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

void QuestionDialog::wrap(const std::function<double(std::string_view)>& width) {
  if (queue_.empty() || wrapped_for_ == queue_.front().id) return;
  const Question& q = queue_.front();
  // Word wrap to the panel's width; the question's own line breaks stay.
  wrapped_.clear();
  lines_ = 0;
  const double max_w = panel_w - text_margin;
  for (const std::string& para : string_split(q.text, "\n")) {
    std::string line;
    for (const std::string& word : string_split(para, " ")) {
      if (word.empty()) continue;
      const std::string trial = line.empty() ? word : line + " " + word;
      // A word wider than the panel is not split; it gets a line of its own.
      if (!line.empty() && width(trial) > max_w) {
        wrapped_ += line + "\n";
        ++lines_;
        line = word;
      } else {
        line = trial;
      }
    }
    // An empty paragraph still adds and counts a line, so blank lines in the question survive.
    wrapped_ += line + "\n";
    ++lines_;
  }
  if (!wrapped_.empty()) wrapped_.pop_back();
  wrapped_for_ = q.id;
}

}  // namespace wt
