#pragma once
// Which offer asked for the video that is playing. Every reward notification goes to that one
// offer and to no other, so each video pays once, and a notification that no open offer asked
// for grants nothing.
#include <string>
#include <string_view>

#include "core/game_object.h"

namespace wt {

enum class video_offer { wheel_money, building_money, charges };

// The network's zone of an offer (its request form), empty without a configured network.
std::string request_zone(const Game& game, video_offer offer);
// Whether the network can show a video for the offer now.
bool video_available(const Game& game, video_offer offer);

// Asks the network for a video for `offer`, on behalf of `requester` (the wheel-money button
// or a popup's video button), and pauses all sounds until the outcome arrives. The desktop
// stand-in's video screen opens over everything. False (nothing paused) when no video is
// available or another request is still waiting for its outcome.
bool request_video(Game& game, video_offer offer, InstanceId requester);

// The run-long receiver of the network's notifications (see the top of this file). The start-up
// creates it; request_video creates it too where no start-up ran.
class video_request_router final : public GameObject {
  WT_KIND(video_request_router)
 public:
  InstanceId requester = no_instance;
  video_offer offer = video_offer::wheel_money;
  bool waiting = false;  // a request has been made and its notification not yet received

  void on_create() override;
  void on_ad_reward(std::string_view id, std::string_view currency, std::string_view amount) override;
};

video_request_router& ensure_video_request_router(Game& game);

// The debug lines of the notifications.
inline constexpr std::string_view log_notification_received = "Async social event received";
inline constexpr std::string_view log_not_granted = "Non-101 social async action returned. Nothing awarded.";

}  // namespace wt
