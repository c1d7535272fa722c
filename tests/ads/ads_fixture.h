#pragma once
// The whole game on the headless platform as an Android device, with the stand-in video
// network on a short video, past the start screen and the tutorial, in the city.
#include <gtest/gtest.h>

#include "ads/stand_in_close_button.h"
#include "ads/stand_in_video.h"
#include "ads/video_request.h"
#include "ads/wheel_money_offer.h"
#include "app/shipped_game_fixture.h"

namespace wt::test {

inline constexpr int short_video_frames = 30;

struct AdsRun : Run {
  explicit AdsRun(std::function<void(HeadlessOptions&)> tweak = {})
      : Run([&](HeadlessOptions& o) {
          o.os = OsType::android;
          if (tweak) tweak(o);
        }) {
    platform->ad_network.video_frames = short_video_frames;
    frames(2);
    pass_start_screen();
    frames(2);
  }
  DesktopAdNetwork::ZoneSettings& zone(video_offer o) { return platform->ad_network.zones[static_cast<int>(o)]; }

  void tap_at(double x, double y) {
    platform->tap(game->frame_number() + 1, x, y);
    frames(3);
  }
  template <class T>
  void tap(const T& obj) {
    const double x = obj.x, y = obj.y;  // the tap may remove it
    tap_at(x, y);
  }
  // Lets the stand-in video run to its end and taps its close control.
  void watch_to_end() {
    frames(short_video_frames + 2);
    const stand_in_close_button* close = game->room.find<stand_in_close_button>();
    ASSERT_NE(close, nullptr) << "the close control appears at the video's end";
    tap(*close);
  }
  void close_early() {
    ASSERT_NE(game->room.find<stand_in_video>(), nullptr);
    EXPECT_EQ(game->room.find<stand_in_close_button>(), nullptr) << "no close control before the end";
    platform->at(game->frame_number() + 1, [this] { platform->ad_network.close_stand_in(); });
    frames(3);
  }
  wheel_money_offer& offer() {
    wheel_money_offer* o = game->room.find<wheel_money_offer>();
    EXPECT_NE(o, nullptr);
    return *o;
  }
};

}  // namespace wt::test
