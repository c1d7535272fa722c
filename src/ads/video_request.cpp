#include "ads/video_request.h"

#include "ads/reward_check.h"
#include "ads/stand_in_video.h"
#include "ads/video_button.h"
#include "ads/wheel_money_offer.h"
#include "core/service_config.h"
#include "platform/services.h"

namespace wt {

std::string request_zone(const Game& game, video_offer offer) {
  const auto c = ad_config_for(game);
  if (!c) return {};
  switch (offer) {
    case video_offer::wheel_money: return c->wheel_money_request_zone;
    case video_offer::building_money: return c->building_money_request_zone;
    case video_offer::charges: return c->charges_request_zone;
  }
  return {};
}

bool video_available(const Game& game, video_offer offer) {
  const AdNetwork& ads = game.platform.ads();
  if (!ads.initialized()) return false;
  const std::string zone = request_zone(game, offer);
  return !zone.empty() && ads.available(zone);
}

video_request_router& ensure_video_request_router(Game& game) {
  if (video_request_router* r = game.room.find<video_request_router>()) return *r;
  return game.room.create<video_request_router>(0, 0);
}

bool request_video(Game& game, video_offer offer, InstanceId requester) {
  video_request_router& router = ensure_video_request_router(game);
  if (router.waiting || !video_available(game, offer)) return false;
  router.requester = requester;
  router.offer = offer;
  router.waiting = true;
  game.platform.pause_all_sounds();
  game.platform.ads().show(request_zone(game, offer));
  if (game.platform.ads().stand_in_video() && !game.room.exists<stand_in_video>())
    game.room.create<stand_in_video>(game.room_width / 2, game.room_height / 2);
  return true;
}

void video_request_router::on_create() { persistent = true; }

void video_request_router::on_ad_reward(std::string_view id, std::string_view currency, std::string_view amount) {
  Game& g = game();
  g.log(log_notification_received);
  // Whatever happens below, this notification answers the request: the next one needs its own.
  const InstanceId asked_by = waiting ? requester : no_instance;
  const video_offer asked_for = offer;
  waiting = false;
  requester = no_instance;
  // Sounds resume after every outcome, the refused ones included.
  struct resume_sounds {
    Game& g;
    ~resume_sounds() { g.platform.resume_all_sounds(); }
  } resume{g};

  // A video that failed to play or to pay is told to the player by the offer that asked; one
  // the player closed early was their own choice.
  const auto tell_failure = [&] {
    if (asked_for == video_offer::wheel_money) {
      if (wheel_money_offer* o = room().get<wheel_money_offer>(asked_by)) o->video_failed();
    } else if (video_button* b = room().get<video_button>(asked_by)) {
      b->failed = true;
    }
  };
  if (id != reward_granted_id) {
    g.log(log_not_granted);
    if (id != DesktopAdNetwork::closed_early_id) tell_failure();
    return;
  }
  const reward_amount checked = check_reward_amount(amount);
  if (!checked.valid) {
    g.log("Video reward refused: " + checked.problem + ". Nothing awarded.");
    tell_failure();
    return;
  }
  if (asked_for == video_offer::wheel_money) {
    if (wheel_money_offer* o = room().get<wheel_money_offer>(asked_by)) {
      o->rewarded(currency, checked.amount);
      return;
    }
  } else if (video_button* b = room().get<video_button>(asked_by)) {
    b->rewarded(checked.amount);
    return;
  }
  g.log("Video reward without an open offer. Nothing awarded.");
}

}  // namespace wt
