/*
 * Keeps one question open at a time: is_open blocks further key presses, and msg holds the
 * identifier that an answer must match before it counts.
 */
#include "shell/Device_Closeapp.h"

#include "platform/game.h"
#include "shell/lang.h"

namespace wt {

void Device_Closeapp::on_create() {
  persistent = true;
  str = lang(gs(), "closeDialoge");
}

void Device_Closeapp::on_back_key() {
  if (is_open != 0) return;
  is_open = 1;
  msg = game().platform.show_question(str);
}

void Device_Closeapp::on_dialog_answer(int dialog_id, bool yes) {
  if (!msg || dialog_id != *msg) return;
  if (yes) game().platform.end_program();
  is_open = 0;
  msg.reset();
}

}  // namespace wt
