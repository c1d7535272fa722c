#include "ads/video_offer_blocker.h"

#include "ads/video_offers.h"

namespace wt {

void video_offer_blocker::on_create() {
  depth = video_blocker_depth;
  const double w = game().room_width, h = game().room_height;
  box = Rect{-w / 2, -h / 2, w / 2, h / 2};
}

void video_offer_blocker::on_draw(Canvas& c) {
  const double w = game().room_width, h = game().room_height;
  c.rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, black, 0.7);
}

}  // namespace wt
