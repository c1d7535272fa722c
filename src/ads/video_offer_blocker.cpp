/*
 * Spreads over the screen at creation and draws the dimming at 0.7; close_video_popup removes it
 * with the popup.
 */
#include "ads/video_offer_blocker.h"

#include "ads/video_offers.h"
#include "core/screen_cover.h"
#include "core/depths.h"

namespace wt {

void video_offer_blocker::on_create() {
  depth = every_screen_depth::video_blocker;
  cover_screen(*this);
}

void video_offer_blocker::on_draw(Canvas& c) { draw_dimming(*this, c, 0.7); }

}  // namespace wt
