#pragma once
// Which offer asked for the video that is playing. Every reward notification goes to that one
// offer and to no other, so each video pays once, and a notification that no open offer asked
// for grants nothing.
#include <string>
#include <string_view>

#include "ads/video_offers.h"
#include "core/depths.h"
#include "core/game_object.h"

namespace wt {

enum class video_offer { wheel_money, building_money, charges };

// The network's zone of an offer (its request form), empty without a configured network.
std::string request_zone(const Game& game, video_offer offer);
// Whether the network can show a video for the offer now (never while a request waits).
bool video_available(const Game& game, video_offer offer);

// Asks the network for a video for `offer`, on behalf of `requester` (the wheel-money button
// or a popup's video button), and pauses all sounds until the outcome arrives. The desktop
// stand-in's video screen opens over everything. False (nothing paused) when no video is
// available or another request is still waiting for its outcome.
bool request_video(Game& game, video_offer offer, InstanceId requester);

// The run-long receiver of the network's notifications (see the top of this file). The start-up
// creates it; request_video creates it too where no start-up ran.
//
// A request whose notification never comes would block every later video and keep the sounds
// paused: after request_timeout_seconds of wall-clock time in the foreground (the time the OS
// holds the game in the background does not count) it ends as failed, the player is told as for
// a failed video and the sounds resume. A notification that comes after its request timed out
// grants nothing and is logged. (The network shows one video at a time and names no request in
// its answers: one that comes while a later request waits is taken as that request's.)
class video_request_router final : public GameObject {
  WT_KIND(video_request_router)
 public:
  InstanceId requester = no_instance;
  video_offer offer = video_offer::wheel_money;
  bool waiting = false;        // a request has been made and its notification not yet received
  double waited_seconds = 0;   // foreground wall-clock time the request has waited
  double timeout_seconds = 0;  // from the settings, when the router is created
  bool timed_out = false;      // the last request timed out and no notification has come since

  void on_create() override;
  void on_step() override;
  void on_ad_reward(std::string_view id, std::string_view currency, std::string_view amount) override;

 private:
  double last_clock_ = -1;  // the clock at the last foreground frame of the wait, -1: none yet
};

// How long a request waits for its notification ([ads] request_timeout_seconds), in seconds.
// The longest rewarded video a network shows is 60 seconds; a minute more covers its end card
// and a slow close.
inline constexpr double default_request_timeout_seconds = 120;
double request_timeout_seconds(const Game& game);

// The short notice of a video that failed (or never answered), over everything, on any screen.
class video_failed_notice final : public GameObject {
  WT_KIND(video_failed_notice)
 public:
  static constexpr int shown_frames = 240;  // 4 s, fades included
  static constexpr int fade_frames = 20;
  int showing = 0;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};
// Shows it (again from the start, if it is up).
void tell_video_failed(Game& game);

video_request_router& ensure_video_request_router(Game& game);

// The debug lines of the notifications.
inline constexpr std::string_view log_notification_received = "Async social event received";
inline constexpr std::string_view log_not_granted = "Non-101 social async action returned. Nothing awarded.";
inline constexpr std::string_view log_timed_out = "Video request timed out without a notification; ended as failed.";
inline constexpr std::string_view log_after_timeout =
    "Video notification after its request timed out. Nothing awarded.";

}  // namespace wt
