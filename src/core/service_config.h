#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace wt {

class Game;
struct Settings;
enum class OsType;

// The rewarded-video network's ids of one system, from [ads] of settings.ini. Each zone id is
// held twice: the ZoneId_ form goes to the initialisation, the V4VCZoneId_ form to a request.
struct AdConfig {
  std::string app_id;
  std::string wheel_money_zone, building_money_zone, charges_zone;
  std::string wheel_money_request_zone, building_money_request_zone, charges_request_zone;
};

// "app" + 18 lowercase hexadecimal digits; "vz" + 18 lowercase hexadecimal digits.
bool valid_app_id(std::string_view id);
bool valid_zone_id(std::string_view id);

// The ids of Android or iOS; nullopt on other systems, or when an id is missing or malformed
// (then `problem` names the setting, never its value).
std::optional<AdConfig> ad_config_for(const Settings& settings, OsType os, std::string* problem = nullptr);
std::optional<AdConfig> ad_config_for(const Game& game, std::string* problem = nullptr);

// Sets up the ad network at an entry into the city screen: only on Android and iOS.
void init_ad_network(Game& game);

// The install-attribution ids from [attribution].
struct AttributionConfig {
  std::string advertiser_id;   // four digits
  std::string conversion_key;  // 32 lowercase hexadecimal digits
};
AttributionConfig attribution_config_for(const Settings& settings);

// The address of a legal page from [legal]: 1 terms, 2 imprint, 3 privacy. Empty for another
// type or for a value that is not an http(s) address, so a bad setting never opens a file.
std::string legal_page(const Settings& settings, int type);

}  // namespace wt
