/*
 * Positions the video popups' buttons from the popup's current scale and draws text and symbol
 * centred as one unit.
 */
#include "ads/video_popup_layout.h"

#include "ads/video_button.h"
#include "ads/video_close_button.h"

namespace wt {

// A button that no longer exists is skipped. At popup scale 2 the close button sits 520 right of
// and 420 above the centre, at scale 1.
void place_popup_buttons(const Instance& popup, InstanceId play_button, InstanceId close_button, double dy) {
  const double s = popup.xscale;
  Room& r = popup.room();
  if (video_button* b = r.get<video_button>(play_button)) {
    b->x = popup.x;
    b->y = popup.y + dy * s;
    b->xscale = b->yscale = s / 2;
  }
  if (video_close_button* b = r.get<video_close_button>(close_button)) {
    b->x = popup.x + video_popup_layout::half_width * s;
    b->y = popup.y - video_popup_layout::half_height * s;
    b->xscale = b->yscale = s / 2;
  }
}

void draw_line_with_symbol(Canvas& c, std::string_view text, std::string_view symbol, double x, double y,
                           const TextStyle& st) {
  // The symbol is 56 units across at scale 1 and follows the text after a small gap.
  const double gap = 10 * st.scale, symbol_w = 56 * st.scale;
  const double w = c.text_width(text, st.font, st.scale);
  // For text 100 wide at scale 1 the whole is 166, so the text starts at x - 83 and the symbol is
  // centred at x + 55.
  const double left = x - (w + gap + symbol_w) / 2;
  TextStyle left_st = st;
  left_st.align = Align::left;
  c.text(text, left, y, left_st);
  c.sprite(symbol, 0, left + w + gap + symbol_w / 2, y, st.scale, st.scale);
}

}  // namespace wt
