#include "app/save_failure_notice.h"

#include <algorithm>

#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "core/layout.h"

namespace wt {

void save_failure_notice::on_create() {
  persistent = true;
  depth = every_screen_depth::save_failure_notice;
}

void save_failure_notice::on_step() {
  Files& files = game().files;
  if (!files.saving_held()) {
    retry_in = -1;
  } else if (retry_in < 0) {
    retry_in = retry_frames;
  } else if (--retry_in == 0) {
    files.retry_unsaved();
    retry_in = files.saving_held() ? retry_frames : -1;
    if (retry_in < 0) game().log("Storage: the kept files are written now");
  }
  for (const std::string& note : files.take_notes()) game().log(note);
  // Told over the city, where progress is made; a failure during a round waits for it. One
  // notice at a time: the other waits for the first to go.
  if (showing < 0 && game().screen() == Screen::city) {
    if (!told_damaged && files.damaged_files() > 0) {
      told_damaged = true;
      showing = 0;
      first_line = "savebad1";
      second_line = files.restored_files() > 0 ? "savebad2" : "savebad3";
    } else if (!told && retry_in >= 0) {
      told = true;
      showing = 0;
      first_line = "savefail1";
      second_line = "savefail2";
    }
  }
  if (showing >= 0 && ++showing > shown_frames) showing = -1;
}

void save_failure_notice::on_draw(Canvas& c) {
  if (showing < 0) return;
  const double fade = std::min(
      {1.0, showing / static_cast<double>(fade_frames), (shown_frames - showing) / static_cast<double>(fade_frames)});
  // High over the city, under the pause button's corner and above the first row of buildings.
  const double cx = game().room_width / 2, cy = usable_top(game()) + 190;
  c.sprite("save_notice", 0, cx, cy, 1, 1, 0, fade);
  // The texts share the card right of the crossed-out disk, each shrunk to fit it if need be.
  const double left = cx - 620 + 200, right = cx + 620 - 50, text_x = (left + right) / 2;
  auto line = [&](std::string_view key, double line_y, Color color, double scale) {
    const std::string text = text_for(state(), key);
    const double w = c.text_width(text, Font::body, 1);
    TextStyle st;
    st.font = Font::body;
    st.color = color;
    st.alpha = fade;
    st.scale = w > 0 ? std::min(scale, (right - left) / w) : scale;
    c.text(text, text_x, line_y, st);
  };
  line(first_line, cy - 30, palette::menu_purple, 0.9);
  line(second_line, cy + 35, palette::menu_pink, 0.8);
}

}  // namespace wt
