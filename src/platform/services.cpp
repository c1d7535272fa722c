#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/portable_random.h"
#include "engine/text_util.h"

namespace wt {

// Keeps the low 16 bits of the hash and prints the lowest digit first, so a hash ending in 1a2b
// shows as b2a1. Equal secrets match within one run; std::hash promises nothing across runs.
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

void DesktopAdNetwork::configure(const IniFile& ini, std::uint64_t seed) {
  random_.seed(seed);
  const double seconds = ini.get_real(stand_in_section, "video_seconds", video_frames / 60.0);
  // A video of at least one frame and at most ten minutes, whatever the file says.
  if (std::isfinite(seconds)) video_frames = static_cast<int>(std::clamp(seconds, 1.0 / 60, 600.0) * 60 + 0.5);
  const char* letters[3] = {"w", "b", "m"};
  // letters[i] names the keys of zones[i], so both arrays need the same length and order.
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const std::string l = letters[i];
    ZoneSettings& z = zones[i];
    z.currency = ini.get_string(stand_in_section, l + "_currency", z.currency);
    // Passed on exactly as written: checking what the network reports is the game's task.
    z.amount = ini.get_string(stand_in_section, l + "_amount", z.amount);
    z.available = ini.get_real(stand_in_section, l + "_available", z.available ? 1 : 0) != 0;
    const double rate = ini.get_real(stand_in_section, l + "_failure_rate", z.failure_rate);
    z.failure_rate = std::isfinite(rate) ? std::clamp(rate, 0.0, 1.0) : 0;
  }
}

void DesktopAdNetwork::initialize(std::string_view app_id, const std::vector<std::string>& zone_ids) {
  initialized_ = true;
  zone_ids_ = zone_ids;
  log_("ads initialize app=" + redacted(app_id) + " zones=" + std::to_string(zone_ids.size()));
}

std::optional<std::size_t> DesktopAdNetwork::zone_index(std::string_view zone_id) const {
  const auto it = std::find(zone_ids_.begin(), zone_ids_.end(), zone_id);
  if (it == zone_ids_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - zone_ids_.begin());
}

bool DesktopAdNetwork::available(std::string_view zone_id) const {
  // A queued notification blocks too, so after a video closes the zone stays unavailable until the
  // next tick().
  if (!initialized_ || playing_ || !due_.empty()) return false;
  const auto i = zone_index(zone_id);
  return i && *i < zones.size() && zones[*i].available;
}

void DesktopAdNetwork::show(std::string_view zone_id) {
  const auto i = zone_index(zone_id);
  const ZoneSettings* zone = i && *i < zones.size() ? &zones[*i] : nullptr;
  // Past this check zone is not null, because available() accepts only ids that map into zones. A
  // request made during a video queues nothing.
  if (!available(zone_id)) {
    // The real network answers a request it cannot serve with a failed outcome, so the
    // game always hears back.
    if (!playing_) notify(unavailable_id, zone);
    return;
  }
  // The generator is drawn only for requests that could be served, so refused ones do not shift
  // the seeded run of failures.
  if (draw_unit(random_) < zone->failure_rate) {
    log_("ads video failed zone=" + redacted(zone_id));
    notify(failed_id, zone);
    return;
  }
  playing_ = *i;
  left_ = video_frames;
  log_("ads show zone=" + redacted(zone_id));
}

std::optional<AdNetwork::StandInVideo> DesktopAdNetwork::stand_in_video() const {
  if (!playing_) return std::nullopt;
  return StandInVideo{left_, video_frames};
}

void DesktopAdNetwork::close_stand_in() {
  if (!playing_) return;
  const ZoneSettings* zone = &zones[*playing_];
  const bool finished = left_ <= 0;
  playing_.reset();
  notify(finished ? granted_id : closed_early_id, zone);
}

void DesktopAdNetwork::notify(std::string_view id, const ZoneSettings* zone) {
  InputEvent e;
  e.type = InputEvent::Type::ad_reward;
  e.reward_id = std::string(id);
  // Failed and early-closed videos carry currency and amount as well, so only the id marks a
  // grant. Without a zone both fields keep their defaults.
  if (zone) e.currency_name = zone->currency, e.amount_text = zone->amount;
  log_("ads notification id=" + e.reward_id + " currname=" + printable_text(e.currency_name) +
       " curramount=" + printable_text(e.amount_text));
  due_.push_back(std::move(e));
}

void DesktopAdNetwork::tick(std::vector<InputEvent>& out) {
  if (playing_ && left_ > 0) --left_;
  for (auto& e : due_) out.push_back(std::move(e));
  due_.clear();
}

std::string install_id(const std::filesystem::path& save_dir, const LogFn& log) {
  const std::filesystem::path file = save_dir / install_id_file;
  auto valid = [](const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  };
  {
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && valid(id)) return id;
  }
  std::random_device system;  // the system's entropy source (getrandom or /dev/urandom)
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i)
    for (std::uint32_t v = system(), k = 0; k < 8; ++k, v >>= 4) id += hex[v & 15];
  std::error_code ec;
  std::filesystem::create_directories(save_dir, ec);
  // Writing beside the target and renaming afterwards keeps an interrupted write from leaving a
  // partial id under the final name.
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << id << '\n';
    // A failed open also ends up here, so a folder that could not be created is caught. An id that
    // was not stored is not returned, because the next run would draw another.
    if (!out.flush()) {
      if (log) log("install id: cannot write " + file.string());
      std::filesystem::remove(tmp, ec);
      return {};
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    if (log) log("install id: cannot write " + file.string() + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return {};
  }
  return id;
}

}  // namespace wt
