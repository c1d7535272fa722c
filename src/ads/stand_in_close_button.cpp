/*
 * Turns a tap and its release into a request to the network to close its video; stand_in_video
 * then removes this button along with itself.
 */
#include "ads/stand_in_close_button.h"

#include "ads/video_offers.h"
#include "core/game.h"
#include "core/depths.h"

namespace wt {

void stand_in_close_button::on_create() {
  sprite = "stand_in_close";
  depth = every_screen_depth::stand_in_close_button;
}

void stand_in_close_button::on_tap() {
  image_index = 1;
  pressed = 1;
}

void stand_in_close_button::on_release() {
  image_index = 0;
  if (!pressed) return;
  pressed = 0;
  game().platform.ads().close_stand_in();
}

}  // namespace wt
