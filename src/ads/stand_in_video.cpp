/*
 * Mirrors the network's own video state on screen. Each step copies the frame counts from the
 * network, removes this object once the network has no video, and adds the close button when the
 * video has finished. Drawing uses only the copied counts, and destruction takes the close button
 * along.
 */
#include "ads/stand_in_video.h"

#include "core/layout.h"

#include <cmath>

#include "ads/stand_in_close_button.h"
#include "ads/video_offers.h"
#include "core/palette.h"
#include "core/texts.h"
#include "engine/text_util.h"
#include "core/screen_cover.h"
#include "core/depths.h"

namespace wt {

namespace {
constexpr double bar_half_width = 500, bar_height = 24;
constexpr double close_margin = 110;
}  // namespace

void stand_in_video::on_create() {
  depth = every_screen_depth::stand_in_video;
  cover_screen(*this);
  cover_with(*this, Cover::stand_in_video);
  covers_screen = true;
  // Runs one step at once so that the frame counts are set before the first draw; without a video
  // the object is destroyed right here.
  on_step();
}

void stand_in_video::on_step() {
  const auto video = game().platform.ads().stand_in_video();
  if (!video) {
    destroy();
    return;
  }
  frames_left = video->frames_left;
  frames_total = video->frames_total;
  // A finished video stays finished on later frames, so the id lookup keeps this from making a
  // second close button.
  if (video->finished() && !room().get<stand_in_close_button>(close_button))
    close_button =
        room()
            .create<stand_in_close_button>(usable_right(game()) - close_margin, usable_top(game()) + close_margin)
            .id();
}

int stand_in_video::seconds_left() const {
  // Rounds up so that the countdown reaches 0 only when no frame is left: at 60 frames a second,
  // 61 frames show 2 and a single frame shows 1.
  return static_cast<int>(std::ceil(frames_left / static_cast<double>(game().frame_rate())));
}

void stand_in_video::on_draw(Canvas& c) {
  const double w = game().room_width, h = game().room_height;
  const ScreenSpan span = screen_span(game());
  c.sprite_stretched("stand_in_screen", 0, span.left, 0, span.width(), h);
  TextStyle st;
  st.font = Font::heading;
  st.color = white;
  c.text(text_for(state(), "video_standin1"), w / 2, h * 0.3, st);
  const bool done = frames_left <= 0;
  st.font = Font::value;
  st.scale = 1.6;
  c.text(done ? text_for(state(), "video_standin2") : number_text(seconds_left()), w / 2, h * 0.5, st);
  // The progress bar under the countdown.
  const double progress = frames_total > 0 ? 1.0 - static_cast<double>(frames_left) / frames_total : 1;
  const double by = h * 0.62;
  c.rect(w / 2 - bar_half_width, by, w / 2 + bar_half_width, by + bar_height, white, 0.25);
  // The fill grows from the left edge: with 75 of 300 frames left, progress is 0.75 and the fill
  // is 750 of 1000 wide.
  c.rect(w / 2 - bar_half_width, by, w / 2 - bar_half_width + 2 * bar_half_width * progress, by + bar_height,
         palette::menu_orange, 1);
}

void stand_in_video::on_destroy() {
  if (stand_in_close_button* b = room().get<stand_in_close_button>(close_button)) b->destroy();
}

}  // namespace wt
