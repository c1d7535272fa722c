/*
 * Gathers the state of the video offers into one JSON object from the ad service, the request
 * router and the popups in the room. One naming function supplies both the keys under "available"
 * and the value of "waiting", so the two are spelled alike.
 */
#include "ads/ads_dump.h"

#include "ads/building_money_popup.h"
#include "ads/charges_popup.h"
#include "ads/video_request.h"

namespace wt {

namespace {
const char* offer_name(video_offer o) {
  switch (o) {
    case video_offer::wheel_money: return "wheel_money";
    case video_offer::building_money: return "building_money";
    case video_offer::charges: return "charges";
  }
  return "none";
}
}  // namespace

nlohmann::json ads_json(Game& game) {
  nlohmann::json out;
  nlohmann::json available;
  for (video_offer o : {video_offer::wheel_money, video_offer::building_money, video_offer::charges})
    available[offer_name(o)] = video_available(game, o);
  out["available"] = std::move(available);
  const video_request_router* r = game.room.find<video_request_router>();
  // A room without a router and a router with nothing waiting both give "none"; the offer is read
  // only while a request waits.
  out["waiting"] = r && r->waiting ? offer_name(r->offer) : "none";
  out["popup"] = game.room.exists<building_money_popup>() ? "building_money"
                 : game.room.exists<charges_popup>()      ? "charges"
                                                          : "none";
  nlohmann::json video;
  const auto v = game.platform.ads().stand_in_video();
  video["playing"] = v.has_value();
  // Without a video this is 0 too, but "finished" is then false, which tells the two cases apart.
  video["frames_left"] = v ? v->frames_left : 0;
  video["finished"] = v && v->finished();
  out["stand_in_video"] = std::move(video);
  return out;
}

}  // namespace wt
