#pragma once
#include "ads/video_offers.h"
#include "core/game_object.h"

namespace wt {

// The footer's wheel-money video button (act on release). Shown, with its sparkle, only while
// a video is available; otherwise invisible and deaf to taps.
class wheel_money_offer final : public GameObject {
  WT_KIND(wheel_money_offer)
 public:
  int pressed = 0;
  bool ready = false;  // a video is available (checked every frame)
  // Frames left of the note above the button that the last video failed.
  int failure_note_frames = 0;
  static constexpr int failure_note_length = 240;
  sparkle_swing sparkle;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_draw(Canvas& c) override;
  std::optional<Rect> collision_box() const override;
  // The network granted `amount` for this offer's video.
  void rewarded(std::string_view currency, double amount);
  // The video asked for here failed to play or to pay: say so above the button.
  void video_failed() { failure_note_frames = failure_note_length; }
};

}  // namespace wt
