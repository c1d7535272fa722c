#pragma once
// Draws the platform's yes/no question (platform/question_dialog.h) over the game.
#include "platform/question_dialog.h"
#include "platform/sdl/sdl_canvas.h"

namespace wt {

void draw_question(SdlCanvas& c, QuestionDialog& dialog);

}  // namespace wt
