#pragma once
#include "ads/video_offers.h"
#include "ads/video_request.h"
#include "core/game_object.h"

namespace wt {

// The button inside a video popup that starts the video (act on release). While no video is
// available it is not there at all (unseen, deaf to taps) and the popup says so instead of
// offering one; after a video that failed, the popup says that too until the next one starts.
// Its removal closes the whole popup.
class video_button final : public GameObject {
  WT_KIND(video_button)
 public:
  explicit video_button(video_offer o) : offer(o) {}
  video_offer offer;
  bool ready = false;   // a video is available (checked every frame)
  bool failed = false;  // the last video asked for here failed to play or to pay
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
  std::optional<Rect> collision_box() const override;
  // The network granted `amount` for this button's video.
  void rewarded(double amount);
};

// What a video popup says below its heading: the offer, that no video can be had now, or that
// the last one failed.
enum class video_popup_message { offer, no_video, failed };
video_popup_message popup_message(const Game& game, InstanceId play_button);

// Closes whichever video popup is open: popup, buttons and blocker.
void close_video_popup(Game& game);

}  // namespace wt
