#pragma once
#include "ads/video_offers.h"
#include "ads/video_request.h"
#include "core/game_object.h"

namespace wt {

// The button inside a video popup that starts the video (act on release). At half opacity,
// and deaf to taps, while no video is available. Its removal closes the whole popup.
class video_button final : public GameObject {
  WT_KIND(video_button)
 public:
  explicit video_button(video_offer o) : offer(o) {}
  video_offer offer;
  bool ready = false;
  int pressed = 0;
  sparkle_swing sparkle;
  double offset_y = 0;  // from the popup's centre at the popup's scale 1

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_draw(Canvas& c) override;
  void on_destroy() override;
  // The network granted `amount` for this button's video.
  void rewarded(double amount);
};

// Closes whichever video popup is open: popup, buttons and blocker.
void close_video_popup(Game& game);

}  // namespace wt
