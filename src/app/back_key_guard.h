#pragma once
#include <optional>
#include <string>

#include "core/game_object.h"

namespace wt {

// The device back key (backspace on the desktop): asks whether to end the game and ends it on
// yes. Run-long. Presses while its question is open are ignored. While the question is open
// the round's clock stands still (quit_question_cover).
class back_key_guard final : public GameObject {
  WT_KIND(back_key_guard)
 public:
  bool question_open = false;
  std::string question;       // the question, looked up once at creation
  std::optional<int> dialog;  // identifier of the open question
  void on_create() override;
  void on_back_key() override;
  void on_dialog_answer(int dialog_id, bool yes) override;
  void on_draw(Canvas&) override {}

 private:
  InstanceId cover_ = no_instance;
};

// Stands for the platform's quit question in the game while it is open (the platform draws it
// and takes its input): it declares what the question does to what lies below.
class quit_question_cover final : public GameObject {
  WT_KIND(quit_question_cover)
 public:
  void on_create() override;
  void on_draw(Canvas&) override {}
};

}  // namespace wt
