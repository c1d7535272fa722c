/*
 * Reads service ids and web addresses from the settings and hands them on only when they have the
 * expected form. The ad ids are picked by operating system through a key prefix and checked one by
 * one; the first bad one ends the lookup with no config at all. Start-up of the ad network builds
 * on that lookup and logs the problem instead of initialising.
 */
#include "core/service_config.h"

#include "core/game.h"

namespace wt {

namespace {
bool lower_hex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
// The length test is exact, so "app" needs 21 characters in total and "vz" 20; capital hex digits
// are refused.
bool prefixed_hex(std::string_view id, std::string_view prefix) {
  return id.size() == prefix.size() + 18 && id.starts_with(prefix) && lower_hex(id.substr(prefix.size()));
}
}  // namespace

bool valid_app_id(std::string_view id) { return prefixed_hex(id, "app"); }
bool valid_zone_id(std::string_view id) { return prefixed_hex(id, "vz"); }

std::optional<AdConfig> ad_config_for(const Settings& settings, OsType os, std::string* problem) {
  std::string prefix;
  if (os == OsType::android) prefix = "android_";
  else if (os == OsType::ios) prefix = "ios_";
  else return std::nullopt;
  // Reports the key alone, so the configured value never reaches the log.
  auto fail = [&](const std::string& key) {
    if (problem) *problem = "[ads] " + key + " is missing or malformed";
    return std::nullopt;
  };
  AdConfig c;
  c.app_id = settings.get("ads", prefix + "app_id");
  if (!valid_app_id(c.app_id)) return fail(prefix + "app_id");
  // These pointers aim into c, so the loop fills its fields directly; zones and names must keep
  // the same order.
  std::string* zones[3] = {&c.wheel_money_zone, &c.building_money_zone, &c.charges_zone};
  const char* names[3] = {"zone_w", "zone_b", "zone_m"};
  for (int i = 0; i < 3; ++i) {
    *zones[i] = settings.get("ads", prefix + names[i]);
    if (!valid_zone_id(*zones[i])) return fail(prefix + names[i]);
  }
  c.wheel_money_request_zone = c.wheel_money_zone;
  c.building_money_request_zone = c.building_money_zone;
  c.charges_request_zone = c.charges_zone;
  return c;
}

std::optional<AdConfig> ad_config_for(const Game& game, std::string* problem) {
  return ad_config_for(game.settings, game.platform.os(), problem);
}

void init_ad_network(Game& game) {
  const OsType os = game.platform.os();
  // Returning here keeps other systems from logging a failure with an empty problem text.
  if (os != OsType::android && os != OsType::ios) return;
  std::string problem;
  auto c = ad_config_for(game, &problem);
  if (!c) {
    // Without valid ids the offers simply never become available.
    game.log("ads not initialised: " + problem);
    return;
  }
  game.platform.ads().initialize(c->app_id, {c->wheel_money_zone, c->building_money_zone, c->charges_zone});
}

AttributionConfig attribution_config_for(const Settings& settings) {
  return {settings.get("attribution", "advertiser_id"), settings.get("attribution", "conversion_key")};
}

std::string legal_page(const Settings& settings, int type) {
  const char* keys[3] = {"terms", "imprint", "privacy"};
  // The range check must precede the lookup, as type counts from 1: type 2 reads keys[1],
  // "imprint".
  if (type < 1 || type > 3) return "";
  std::string url = settings.get("legal", keys[type - 1]);
  if (!url.starts_with("https://") && !url.starts_with("http://")) return "";
  return url;
}

}  // namespace wt
