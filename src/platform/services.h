#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/files.h"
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

// The id of this installation where no network SDK gives one: 32 hexadecimal digits drawn from
// the system's random source (not the game's seeded one) on the first run and kept in
// `save_dir`/install_id; a missing or damaged file gets a new one. Empty when the folder cannot
// be written (nothing to report then).
std::string install_id(const std::filesystem::path& save_dir, const LogFn& log);
inline constexpr const char* install_id_file = "install_id";

// A short, non-reversible stand-in for a secret in logs.
std::string redacted(std::string_view secret);

// Desktop stand-in for the rewarded-video network, behaving as the real one does: a shown
// video plays full screen (the game draws it from stand_in_video()) for a set time; only then
// does its close control appear, and closing it delivers the reward notification ("id" 101
// with the zone's currency name and amount). Closed early, failed to play or not available,
// the notification carries another id and nothing is granted. One video at a time.
class DesktopAdNetwork final : public AdNetwork {
 public:
  explicit DesktopAdNetwork(LogFn log) : log_(std::move(log)) {}

  // What the network's side is configured with, per zone, in the order the zones are given
  // to initialize (the game passes wheel money, building money, charges). The amount is text
  // because the network reports it as text; a zone beyond these pays nothing.
  struct ZoneSettings {
    std::string currency;
    std::string amount;
    bool available = true;
    double failure_rate = 0;  // 0..1: the share of shown videos that fail to play
  };
  std::array<ZoneSettings, 3> zones{{{"Money", "200"}, {"Building_Money", "500"}, {"Power_Up", "3"}}};
  int video_frames = 300;

  // Reads [stand_in_ads] of settings.ini (keys in stand_in_keys below); what is missing keeps
  // its default. `seed` drives the failures, so a seeded run fails the same way again.
  void configure(const IniFile& settings, std::uint64_t seed);

  static constexpr std::string_view granted_id = "101";
  static constexpr std::string_view closed_early_id = "102";
  static constexpr std::string_view failed_id = "103";
  static constexpr std::string_view unavailable_id = "104";

  void initialize(std::string_view app_id, const std::vector<std::string>& zone_ids) override;
  bool initialized() const override { return initialized_; }
  bool available(std::string_view zone_id) const override;
  void show(std::string_view zone_id) override;
  std::optional<StandInVideo> stand_in_video() const override;
  void close_stand_in() override;
  // Advances the stand-in by one frame and hands over the notifications that became due.
  void tick(std::vector<InputEvent>& out) override;

 private:
  std::optional<std::size_t> zone_index(std::string_view zone_id) const;
  void notify(std::string_view id, const ZoneSettings* zone);

  LogFn log_;
  bool initialized_ = false;
  std::vector<std::string> zone_ids_;
  std::optional<std::size_t> playing_;
  int left_ = 0;
  std::vector<InputEvent> due_;
  std::mt19937_64 random_{1};
};

// The keys of [stand_in_ads] in settings.ini: "video_seconds", and per zone letter (w, b, m)
// "<letter>_currency", "<letter>_amount", "<letter>_available" (1/0), "<letter>_failure_rate".
inline constexpr std::string_view stand_in_section = "stand_in_ads";

}  // namespace wt
