#include "city/catalogue.h"

#include <cmath>

#include "core/texts.h"

namespace wt {

namespace {

bool valid_type(int type) { return type >= 0 && type < building_count; }

constexpr std::array<int, building_count> payout_minutes{2, 5, 15, 30, 45, 60, 90, 120, 240, 360, 720, 1200};
// Income factors of types 2..11; the Zoo and the Kino have their own forms.
constexpr std::array<double, building_count> income_factor{0, 0, 7, 13.5, 19, 24, 34, 43, 80, 109, 200, 300};

// Round to the nearest multiple of `step`.
double round_to(double x, double step) { return std::round(x / step) * step; }

// The price curve: the three starting buildings share one, later types grow by one in c and
// by a hundred in b per type.
double price_curve(int type, int n) {
  const int above = type < 3 ? 0 : type - 2;
  const double c = 15 + above;
  const double b = 500 + 100 * above;
  return round_to(std::pow(c * n, 1.7) + b, 10);
}

}  // namespace

std::string_view building_key(int type) { return valid_type(type) ? building_keys[type] : std::string_view{}; }

int building_type_of(std::string_view key) {
  for (int i = 0; i < building_count; ++i)
    if (building_keys[i] == key) return i;
  return -1;
}

int income_at_level(int type, int level) {
  if (!valid_type(type)) return 0;
  const double x = std::pow(20.0 * level, 0.7);
  double v;
  if (type == 0) v = std::round(x) + 6;
  else if (type == 1) v = round_to((x + 6) * 2.6, 5);
  else v = round_to((x + 6) * income_factor[type], 10);
  return static_cast<int>(v);
}

int payout_minutes_of(int type) { return valid_type(type) ? payout_minutes[type] : 0; }

int upgrade_price_of(int type, int next_level) {
  if (!valid_type(type)) return 0;
  return static_cast<int>(price_curve(type, next_level));
}

int purchase_price_of(int type) {
  if (!valid_type(type) || starts_owned(type)) return 0;
  return static_cast<int>(price_curve(type, 1));
}

std::string building_display_name(const GameState& state, std::string_view key) {
  const int type = building_type_of(key);
  if (type < 0) return {};
  return text_for(state, "bname" + std::to_string(type));
}

std::string building_sprite(int type) {
  static constexpr std::array<const char*, building_count> names{
      "b_zoo",   "b_kino",  "b_restaurant", "b_bibliothek", "b_sportplatz", "b_bahnhof",
      "b_disko", "b_musik", "b_friseur",    "b_wohnhaus",   "b_gaertnerei", "b_moebelhaus"};
  return valid_type(type) ? names[type] : std::string();
}

}  // namespace wt
