#pragma once
// Draws the platform's yes/no question (platform/question_dialog.h) over the game.
#include "platform/question_dialog.h"
#include "platform/sdl/sdl_canvas.h"

namespace wt {

// `left`: the logical x of the screen's left edge (0 or less), where its shade starts.
void draw_question(SdlCanvas& c, QuestionDialog& dialog, double left = 0);

}  // namespace wt
