#include "app/back_key_guard.h"

#include "core/game.h"
#include "core/texts.h"

namespace wt {

void back_key_guard::on_create() {
  persistent = true;
  question = text_for(state(), "closeDialoge");
}

void back_key_guard::on_back_key() {
  if (question_open != 0) return;
  // Over the stand-in's video the back key closes the video early, as on a phone's ad.
  if (game().platform.ads().stand_in_video()) {
    game().platform.ads().close_stand_in();
    return;
  }
  question_open = 1;
  dialog = game().platform.show_question(question);
}

void back_key_guard::on_dialog_answer(int dialog_id, bool yes) {
  if (!dialog || dialog_id != *dialog) return;
  if (yes) game().platform.end_program();
  question_open = 0;
  dialog.reset();
}

}  // namespace wt
