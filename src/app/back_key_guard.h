#pragma once
#include <optional>
#include <string>

#include "core/game_object.h"

namespace wt {

// The device back key (backspace on the desktop): asks whether to end the game and ends it on
// yes. Run-long. Presses while its question is open are ignored.
class back_key_guard final : public GameObject {
  WT_KIND(back_key_guard)
 public:
  double question_open = 0;
  std::string question;         // the question, looked up once at creation
  std::optional<int> dialog;  // identifier of the open question
  void on_create() override;
  void on_back_key() override;
  void on_dialog_answer(int dialog_id, bool yes) override;
  void on_draw(Canvas&) override {}
};

}  // namespace wt
