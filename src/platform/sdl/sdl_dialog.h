#pragma once
// The yes/no question, drawn by the platform over the game so the game keeps running while it
// is open. Questions asked while one is open wait their turn.
#include <deque>
#include <optional>
#include <string>

#include "platform/sdl/sdl_canvas.h"

namespace wt {

class QuestionDialog {
 public:
  struct Answer {
    int id = 0;
    bool yes = false;
  };

  void ask(int id, std::string text) { queue_.push_back({id, std::move(text)}); }
  bool open() const { return !queue_.empty(); }
  int current_id() const { return queue_.empty() ? 0 : queue_.front().id; }
  // Answers the question on screen (a script or a key); nullopt when none is open.
  std::optional<Answer> answer(bool yes);

  // Pointer in logical units. A press arms a button; the release over the same button answers.
  void press(double x, double y);
  std::optional<Answer> release(double x, double y);

  void set_language(std::string lang) { lang_ = std::move(lang); }
  void set_screen(double logical_w, double logical_h) { w_ = logical_w, h_ = logical_h; }
  void draw(SdlCanvas& c);

 private:
  struct Question {
    int id;
    std::string text;
  };
  enum class Button { none, yes, no };
  struct Layout {
    double left, top, right, bottom;
    Rect yes, no;
    double text_y;
  };
  Layout layout(std::size_t lines) const;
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
