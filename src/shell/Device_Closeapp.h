#pragma once
#include <optional>
#include <string>

#include "platform/instance.h"

namespace wt {

// The device back key (backspace on the desktop): asks whether to end the game and ends it on
// yes. Run-long. Presses while its question is open are ignored.
class Device_Closeapp final : public Instance {
  WT_KIND(Device_Closeapp)
 public:
  double is_open = 0;
  std::string str;         // the question, looked up once at creation
  std::optional<int> msg;  // identifier of the open question
  void on_create() override;
  void on_back_key() override;
  void on_dialog_answer(int dialog_id, bool yes) override;
  void on_draw(Canvas&) override {}
};

}  // namespace wt
