/*
 * Closes the popup by destroying itself: a tap arms it, the release destroys it, and on_destroy
 * calls close_video_popup for the rest.
 */
#include "ads/video_close_button.h"

#include "ads/video_button.h"
#include "ads/video_offers.h"
#include "core/depths.h"

namespace wt {

void video_close_button::on_create() {
  sprite = "video_close_button";
  depth = every_screen_depth::video_controls;
  xscale = yscale = 0;
}

void video_close_button::on_tap() {
  image_index = 1;
  pressed = 1;
}

void video_close_button::on_release() {
  image_index = 0;
  if (!pressed) return;
  pressed = 0;
  destroy();
}

void video_close_button::on_global_release(double px, double py) {
  // Only puts the picture back after a release outside; closing is left to on_release.
  if (auto b = collision_box(); !b || !b->contains(px, py)) image_index = 0;
}

void video_close_button::on_destroy() { close_video_popup(game()); }

}  // namespace wt
