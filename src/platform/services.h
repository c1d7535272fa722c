#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace wt {

using LogFn = std::function<void(std::string_view)>;

// Desktop stand-in for the install-attribution service: every call goes to the debug log with
// its arguments; the advertiser id and conversion key are shown only as a short fingerprint.
class LoggingAttribution final : public Attribution {
 public:
  LoggingAttribution(LogFn log, std::string user_id) : log_(std::move(log)), user_(std::move(user_id)) {}
  std::string user_id() const override { return user_; }
  void initialize(std::string_view advertiser_id, std::string_view conversion_key, std::string_view user_id,
                  bool existing_user) override;
  void on_started_session() override;
  void track_custom_event(std::string_view category, std::string_view name, double n) override;

 private:
  LogFn log_;
  std::string user_;
};

// A short, non-reversible stand-in for a secret in logs.
std::string redacted(std::string_view secret);

// Desktop stand-in for the rewarded-video network: a shown video "plays" for a while and then
// rewards through the same event the real network would deliver: "id" 101 (in the event's
// `zone` field) with the currency name and amount configured for the zone.
class DesktopAdNetwork final : public AdNetwork {
 public:
  explicit DesktopAdNetwork(LogFn log) : log_(std::move(log)) {}
  // What the network's side pays per zone, in the order the zones were given to initialize
  // (the game passes wheel money, building money, charges). Zones beyond these pay nothing.
  struct ZoneReward {
    std::string currency;
    double amount = 0;
  };
  std::vector<ZoneReward> zone_rewards{{"Money", 200}, {"Building_Money", 500}, {"Power_Up", 3}};
  static constexpr std::string_view granted_id = "101";
  void initialize(std::string_view app_id, const std::vector<std::string>& zone_ids) override;
  bool initialized() const override { return initialized_; }
  bool available(std::string_view zone_id) const override;
  void show(std::string_view zone_id) override;
  // Advances the stand-in by one frame; a finished video appends its reward.
  void tick(std::vector<InputEvent>& out);
  int video_frames = 120;

 private:
  LogFn log_;
  bool initialized_ = false;
  std::vector<std::string> zones_;
  std::string playing_;
  int left_ = 0;
};

}  // namespace wt
