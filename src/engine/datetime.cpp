/*
 * Converts between calendar fields and one day count held in a double, with std::chrono doing the
 * calendar arithmetic both ways. A fixed offset bridges chrono's 1970 start and the earlier day
 * zero used here.
 */
#include "engine/datetime.h"

#include <chrono>
#include <cmath>

namespace wt {
namespace {
using namespace std::chrono;
constexpr int epoch_offset = 25569;  // days from 1899-12-30 to 1970-01-01
}  // namespace

bool valid_date(int year, int month, int day) {
  // Ranges are tested first because chrono's month and day may not hold larger numbers; ok() then
  // rejects days like 30 February.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return false;
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

double datetime_from_parts(const DateParts& p) {
  const auto ymd = year_month_day{std::chrono::year{p.year}, std::chrono::month{static_cast<unsigned>(p.month)},
                                  std::chrono::day{static_cast<unsigned>(p.day)}};
  // Noon on 2000-01-01 gives 10957 + 25569 + 0.5 = 36526.5.
  const double days = sys_days{ymd}.time_since_epoch().count() + epoch_offset;
  return days + (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
}

DateParts datetime_parts(double dt) {
  DateParts p;
  // NaN, infinite or out-of-range input gives the default parts, the same as dt = 0.
  if (!std::isfinite(dt) || dt < 0 || dt > 3e6) return p;
  double whole = std::floor(dt);
  double secs = (dt - whole) * 86400.0;
  // Guard against 23:59:59.9999 rounding into the next day.
  if (secs >= 86400.0 - 1e-6) {
    whole += 1;
    secs = 0;
  }
  const auto ymd = year_month_day{sys_days{days{static_cast<long>(whole) - epoch_offset}}};
  p.year = static_cast<int>(ymd.year());
  p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  p.hour = static_cast<int>(secs / 3600);
  secs -= p.hour * 3600.0;
  p.minute = static_cast<int>(secs / 60);
  p.second = secs - p.minute * 60.0;
  // Rounding in the subtractions can leave a tiny negative remainder.
  if (p.second < 0) p.second = 0;
  return p;
}

}  // namespace wt
