/*
 * Turns pointer, key, back and quit input into InputEvents appended to the caller's vector, and
 * hands the recorder a ScriptEvent stamped with the frame from begin_poll. A press made while a
 * question is open goes to the dialog, which keeps the pointer until the release. Movement yields
 * no InputEvent: hold updates the position and end_poll records it.
 */
#include "platform/input_router.h"

#include <cmath>

namespace wt {

void InputRouter::record(ScriptEvent::Type type, double x, double y, bool yes, std::string key) {
  if (!recorder_) return;
  ScriptEvent e;
  e.frame = frame_;
  e.type = type;
  // Hundredths of a unit: enough to land on the same object, short enough to read.
  e.x = std::round(x * 100) / 100;
  // The rounding touches the recorder's copy alone: 12.3456 is recorded as 12.35, and the game's
  // event keeps the full value.
  e.y = std::round(y * 100) / 100;
  e.yes = yes;
  e.key = std::move(key);
  recorder_(e);
}

void InputRouter::deliver(int id, bool yes, std::vector<InputEvent>& out) {
  InputEvent e;
  e.type = InputEvent::Type::dialog_answer;
  e.dialog_id = id;
  e.yes = yes;
  out.push_back(e);
}

void InputRouter::end_poll() {
  // However often the pointer moved, a poll records one hold at its last position. A release
  // clears moved_, since its own record carries the final position.
  if (moved_ && down_) record(ScriptEvent::Type::hold, px_, py_);
  moved_ = false;
}

void InputRouter::press(double x, double y, std::vector<InputEvent>& out) {
  record(ScriptEvent::Type::press, x, y);
  if (dialog_.open()) {
    question_owns_pointer_ = true;
    dialog_.press(x, y);
    return;
  }
  down_ = true;
  px_ = x;
  py_ = y;
  InputEvent e;
  e.type = InputEvent::Type::press;
  e.x = x;
  e.y = y;
  out.push_back(e);
}

void InputRouter::hold(double x, double y) {
  if (!down_ || question_owns_pointer_) return;
  px_ = x;
  py_ = y;
  moved_ = true;
}

void InputRouter::release(double x, double y, std::vector<InputEvent>& out) {
  // Ownership was settled at the press. A press that began before the question opened still ends
  // as a game release, so down_ cannot stay set.
  if (question_owns_pointer_) {
    record(ScriptEvent::Type::release, x, y);
    question_owns_pointer_ = false;
    if (auto a = dialog_.release(x, y)) deliver(a->id, a->yes, out);
    return;
  }
  record(ScriptEvent::Type::release, x, y);
  down_ = false;
  moved_ = false;
  px_ = x;
  py_ = y;
  InputEvent e;
  e.type = InputEvent::Type::release;
  e.x = x;
  e.y = y;
  out.push_back(e);
}

void InputRouter::key(const std::string& name, std::vector<InputEvent>& out) {
  record(ScriptEvent::Type::key, 0, 0, false, name);
  InputEvent e;
  e.type = InputEvent::Type::key;
  e.key = name;
  out.push_back(e);
}

void InputRouter::back(std::vector<InputEvent>& out) {
  // Also while a question is open: the game decides (its back-key guard ignores it then).
  record(ScriptEvent::Type::back);
  InputEvent e;
  e.type = InputEvent::Type::back_key;
  out.push_back(e);
}

void InputRouter::answer(bool yes, std::vector<InputEvent>& out) {
  record(ScriptEvent::Type::answer, 0, 0, yes);
  if (auto a = dialog_.answer(yes)) deliver(a->id, a->yes, out);
  else if (last_question() > 0) deliver(last_question(), yes, out);
}

void InputRouter::quit(std::vector<InputEvent>& out) {
  record(ScriptEvent::Type::quit);
  InputEvent e;
  e.type = InputEvent::Type::quit;
  out.push_back(e);
}

int InputRouter::ask(std::string_view text) {
  // Identifiers start at 1, which leaves 0 to mean that no question was asked.
  const int id = next_question_++;
  dialog_.ask(id, std::string(text));
  return id;
}

}  // namespace wt
