#include "platform/services.h"

#include <algorithm>
#include <functional>

#include "engine/text_util.h"

namespace wt {

std::string redacted(std::string_view secret) {
  if (secret.empty()) return "<unset>";
  const std::size_t h = std::hash<std::string_view>{}(secret);
  static const char* digits = "0123456789abcdef";
  std::string out = "<hidden:";
  for (int i = 0; i < 4; ++i) out += digits[(h >> (i * 4)) & 15];
  return out + ">";
}

void LoggingAttribution::initialize(std::string_view advertiser_id, std::string_view conversion_key,
                                    std::string_view user_id, bool existing_user) {
  log_("attribution initialize advertiser=" + redacted(advertiser_id) + " key=" + redacted(conversion_key) +
       " user=" + std::string(user_id) + " existing=" + (existing_user ? "1" : "0"));
}

void LoggingAttribution::on_started_session() { log_("attribution on_started_session"); }

void LoggingAttribution::track_custom_event(std::string_view category, std::string_view name, double n) {
  log_("attribution track_custom_event category=" + std::string(category) + " name=" + std::string(name) +
       " n=" + number_text(n));
}

void DesktopAdNetwork::initialize(std::string_view app_id, const std::vector<std::string>& zone_ids) {
  initialized_ = true;
  zones_ = zone_ids;
  log_("ads initialize app=" + redacted(app_id) + " zones=" + std::to_string(zone_ids.size()));
}

bool DesktopAdNetwork::available(std::string_view zone_id) const {
  return initialized_ && playing_.empty() && std::find(zones_.begin(), zones_.end(), zone_id) != zones_.end();
}

void DesktopAdNetwork::show(std::string_view zone_id) {
  if (!available(zone_id)) return;
  playing_ = zone_id;
  left_ = video_frames;
  log_("ads show zone=" + redacted(zone_id));
}

void DesktopAdNetwork::tick(std::vector<InputEvent>& out) {
  if (playing_.empty() || --left_ > 0) return;
  InputEvent e;
  e.type = InputEvent::Type::ad_reward;
  e.zone = std::string(granted_id);
  const auto pos = static_cast<std::size_t>(std::find(zones_.begin(), zones_.end(), playing_) - zones_.begin());
  if (pos < zone_rewards.size()) {
    e.currency_name = zone_rewards[pos].currency;
    e.amount = zone_rewards[pos].amount;
  }
  log_("ads reward id=" + e.zone + " currname=" + e.currency_name + " curramount=" + number_text(e.amount));
  out.push_back(std::move(e));
  playing_.clear();
}

}  // namespace wt
