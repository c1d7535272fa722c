/*
 * Turns the back key into a yes-or-no question about ending the program, keeping a cover object in
 * the room while it is open.
 */
#include "app/back_key_guard.h"

#include "core/game.h"
#include "core/screen_cover.h"
#include "core/texts.h"

namespace wt {

void quit_question_cover::on_create() {
  persistent = true;
  cover_with(*this, Cover::quit_question);
}

void back_key_guard::on_create() {
  persistent = true;
  question = text_for(state(), "closeDialoge");
}

void back_key_guard::on_back_key() {
  if (question_open) return;
  // Over the stand-in's video the back key closes the video early, as on a phone's ad.
  if (game().platform.ads().stand_in_video()) {
    game().platform.ads().close_stand_in();
    return;
  }
  question_open = true;
  dialog = game().platform.show_question(question);
  cover_ = room().create<quit_question_cover>(0, 0).id();
}

void back_key_guard::on_dialog_answer(int dialog_id, bool yes) {
  // Only the answer carrying the open question's identifier counts; with none open, every answer
  // is dropped.
  if (!dialog || dialog_id != *dialog) return;
  if (yes) game().platform.end_program();
  question_open = false;
  dialog.reset();
  // Looked up by id, so a cover already gone is simply skipped.
  if (Instance* c = room().get(cover_)) c->destroy();
  cover_ = no_instance;
}

}  // namespace wt
