#pragma once
// The platform's yes/no question: what it asks, where its two buttons are, and which pointer
// input answers it. The game keeps running while it is open; questions asked meanwhile wait
// their turn. Both platforms hold one, so a press lands on the question the same way whether
// it came from the mouse or from a replayed input file. The SDL platform also draws it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sprites.h"

namespace wt {

class QuestionDialog {
 public:
  struct Answer {
    int id = 0;
    bool yes = false;
  };
  enum class Button { none, yes, no };
  struct Layout {
    double left, top, right, bottom;
    Rect yes, no;
    double text_y;
  };
  static constexpr double panel_w = 1120, line_h = 72, button_w = 380, button_h = 150, text_margin = 140;

  void ask(int id, std::string text) { queue_.push_back({id, std::move(text)}); }
  bool open() const { return !queue_.empty(); }
  int current_id() const { return queue_.empty() ? 0 : queue_.front().id; }
  // Answers the question on screen (a key or a script); nullopt when none is open.
  std::optional<Answer> answer(bool yes);
  // Takes away a question answered from outside (tests answer by identifier).
  void forget(int id);

  // Pointer in logical units. A press arms a button; the release over the same button answers.
  void press(double x, double y);
  std::optional<Answer> release(double x, double y);

  void set_language(std::string lang) { lang_ = std::move(lang); }
  const std::string& language() const { return lang_; }
  void set_screen(double logical_w, double logical_h) { w_ = logical_w, h_ = logical_h; }
  double screen_w() const { return w_; }
  double screen_h() const { return h_; }

  // Word-wraps the open question to the panel with the given text measure (the body font at
  // scale 1); the buttons' place depends on its line count. Cheap when already done.
  void wrap(const std::function<double(std::string_view)>& width);
  const std::string& wrapped_text() const { return wrapped_; }
  Layout layout() const;
  Button armed() const { return armed_; }

 private:
  struct Question {
    int id;
    std::string text;
  };
  Button hit(double x, double y) const;
  std::deque<Question> queue_;
  std::string lang_ = "en";
  double w_ = 1440, h_ = 2560;
  Button armed_ = Button::none;
  std::size_t lines_ = 1;
  std::string wrapped_;
  int wrapped_for_ = -1;
};

}  // namespace wt
