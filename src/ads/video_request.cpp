#include "ads/video_request.h"

#include <algorithm>
#include <cmath>

#include "ads/reward_check.h"
#include "ads/stand_in_video.h"
#include "ads/video_button.h"
#include "ads/wheel_money_offer.h"
#include "core/palette.h"
#include "core/service_config.h"
#include "core/texts.h"
#include "engine/text_util.h"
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
  // One video at a time: none is offered while a request waits for its outcome.
  if (const video_request_router* r = game.room.find<video_request_router>(); r && r->waiting) return false;
  const std::string zone = request_zone(game, offer);
  return !zone.empty() && ads.available(zone);
}

video_request_router& ensure_video_request_router(Game& game) {
  if (video_request_router* r = game.room.find<video_request_router>()) return *r;
  return game.room.create<video_request_router>(0, 0);
}

double request_timeout_seconds(const Game& game) {
  double v = 0;
  const std::string text = game.settings.get("ads", "request_timeout_seconds");
  if (parse_number(text, v) && std::isfinite(v) && v >= 1 && v <= 3600) return v;
  return default_request_timeout_seconds;
}

bool request_video(Game& game, video_offer offer, InstanceId requester) {
  video_request_router& router = ensure_video_request_router(game);
  if (router.waiting || !video_available(game, offer)) return false;
  router.requester = requester;
  router.offer = offer;
  router.waiting = true;
  router.waited_seconds = 0;
  router.timed_out = false;
  game.platform.pause_all_sounds();
  game.platform.ads().show(request_zone(game, offer));
  if (game.platform.ads().stand_in_video() && !game.room.exists<stand_in_video>())
    game.room.create<stand_in_video>(game.room_width / 2, game.room_height / 2);
  return true;
}

void video_request_router::on_create() {
  persistent = true;
  timeout_seconds = request_timeout_seconds(game());
}

void video_request_router::on_step() {
  if (!waiting) {
    last_clock_ = -1;
    return;
  }
  Game& g = game();
  // Only time in the foreground counts: a phone may hold the game in the background while the
  // network's own video plays.
  if (g.platform.os_paused()) {
    last_clock_ = -1;
    return;
  }
  const double now = g.platform.local_datetime();
  // A clock set back counts nothing, one set forward at most a second per frame.
  if (last_clock_ >= 0) waited_seconds += std::clamp((now - last_clock_) * 86400.0, 0.0, 1.0);
  last_clock_ = now;
  if (waited_seconds < timeout_seconds) return;
  g.log(std::string(log_timed_out) + " Waited " + number_text(waited_seconds) + " s.");
  waiting = false;
  requester = no_instance;
  timed_out = true;
  last_clock_ = -1;
  g.platform.resume_all_sounds();
  tell_video_failed(g);
}

void video_request_router::on_ad_reward(std::string_view id, std::string_view currency, std::string_view amount) {
  Game& g = game();
  g.log(log_notification_received);
  // The answer of a request that timed out: it was ended as failed, and nothing is granted now.
  if (!waiting && timed_out) {
    timed_out = false;
    g.log(std::string(log_after_timeout) + " id " + printable_text(id));
    return;
  }
  // Whatever happens below, this notification answers the request: the next one needs its own.
  const InstanceId asked_by = waiting ? requester : no_instance;
  const video_offer asked_for = offer;
  waiting = false;
  requester = no_instance;
  timed_out = false;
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

void video_failed_notice::on_create() {
  persistent = true;
  depth = every_screen_depth::video_failed_notice;
}

void video_failed_notice::on_step() {
  if (++showing > shown_frames) destroy();
}

void video_failed_notice::on_draw(Canvas& c) {
  const double fade =
      std::clamp(std::min(showing, shown_frames - showing) / static_cast<double>(fade_frames), 0.0, 1.0);
  const double cx = game().room_width / 2, cy = 190;
  c.rect(cx - 620, cy - 80, cx + 620, cy + 80, palette::menu_purple, 0.85 * fade, false);
  TextStyle st;
  st.font = Font::body;
  st.alpha = fade;
  const auto line = [&](std::string_view key, double line_y, Color colour, double scale) {
    const std::string text = text_for(state(), key);
    const double w = c.text_width(text, Font::body, 1);
    st.color = colour;
    st.scale = w > 0 ? std::min(scale, 1160 / w) : scale;
    c.text(text, cx, line_y, st);
  };
  line("videofail1", cy - 30, white, 0.9);
  line("videofail2", cy + 35, white, 0.75);
}

void tell_video_failed(Game& game) {
  if (video_failed_notice* n = game.room.find<video_failed_notice>()) {
    n->showing = 0;
    return;
  }
  game.room.create<video_failed_notice>(0, 0);
}

}  // namespace wt
