#pragma once
// Where the device's input goes, live or replayed alike: the mouse and keys of the windowed
// game, the presses a test schedules and the lines of an input file all take this one path.
// While a question is open the pointer belongs to it, as a finger on a phone's dialog does, so
// a press on its "No" never reaches the city below. Every input is offered to a recorder in
// the input file's own form, so a recorded session replays the way it was played.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/options.h"
#include "platform/platform.h"
#include "platform/question_dialog.h"

namespace wt {

class InputRouter {
 public:
  using Recorder = std::function<void(const ScriptEvent&)>;

  QuestionDialog& dialog() { return dialog_; }
  const QuestionDialog& dialog() const { return dialog_; }
  void set_recorder(Recorder r) { recorder_ = std::move(r); }
  // The frame that inputs from now on belong to (the poll's number, counted from 1).
  void begin_poll(std::uint64_t frame) { frame_ = frame; }
  // Records the pointer's last position of the poll when it moved while held.
  void end_poll();

  // Positions in logical units.
  void press(double x, double y, std::vector<InputEvent>& out);
  void hold(double x, double y);
  void release(double x, double y, std::vector<InputEvent>& out);
  // The device's back key, also while a question is open.
  void back(std::vector<InputEvent>& out);
  // Answers the open question (a key or a script); with none open, the last one asked, so an
  // input file can answer a question the platform shows no panel for.
  void answer(bool yes, std::vector<InputEvent>& out);
  void quit(std::vector<InputEvent>& out);
  // A key of the computer keyboard that stands for a tap on a letter key ("T", "Ä", "enter",
  // "delete").
  void key(const std::string& name, std::vector<InputEvent>& out);
  // Something outside the pointer and keys answered question `id` (a test, a native dialog).
  void answered(int id) { dialog_.forget(id); }

  int ask(std::string_view text);
  int last_question() const { return next_question_ - 1; }

  bool down() const { return down_; }
  double x() const { return px_; }
  double y() const { return py_; }

 private:
  void record(ScriptEvent::Type type, double x = 0, double y = 0, bool yes = false, std::string key = {});
  void deliver(int id, bool yes, std::vector<InputEvent>& out);

  QuestionDialog dialog_;
  Recorder recorder_;
  std::uint64_t frame_ = 0;
  bool down_ = false, question_owns_pointer_ = false, moved_ = false;
  double px_ = 0, py_ = 0;
  int next_question_ = 1;
};

}  // namespace wt
