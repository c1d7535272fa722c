/*
 * Writes an amount of money in one of three forms and picks the first form that fits a width. The
 * grouped and shortened forms work on the digit string of the whole part, so no rounding can raise
 * the figure while it is shortened. The choice among forms measures through a callback; the canvas
 * overload merely supplies one.
 */
#include "core/money_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/text_util.h"

namespace wt {

namespace {

struct Rules {
  char group, decimal;
  std::array<std::string_view, 5> units;  // thousands, millions, billions, trillions, quadrillions
};

const Rules& rules_for(std::string_view language) {
  static const Rules german{'.', ',', {" Tsd.", " Mio.", " Mrd.", " Bio.", " Brd."}};
  static const Rules english{',', '.', {"K", "M", "B", "T", "Q"}};
  return language == "de" ? german : english;
}

// The whole part's digits; amounts beyond what a double holds exactly are shown at that bound.
std::string whole_digits(double magnitude) {
  constexpr double largest = 9007199254740992.0;  // 2^53
  // The clamp comes before the cast, since converting a double too large for the integer type is
  // undefined.
  const double w = std::floor(std::min(magnitude, largest));
  return std::to_string(static_cast<std::uint64_t>(w));
}

std::string grouped_digits(const std::string& digits, char sep) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Counts from the right: 7 digits get separators before indexes 1 and 4, as in 1,234,567. The
    // i > 0 test keeps one from leading a 6-digit figure.
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string money_text(double amount, std::string_view language, MoneyForm form) {
  // NaN and infinities are written as 0.
  if (!std::isfinite(amount)) amount = 0;
  const Rules& r = rules_for(language);
  const std::string sign = amount < 0 ? "-" : "";
  const double magnitude = std::fabs(amount);
  const std::string digits = whole_digits(magnitude);
  if (form == MoneyForm::plain) return magnitude == std::floor(magnitude) ? sign + digits : number_text(amount);
  if (form == MoneyForm::grouped) {
    std::string out = sign + grouped_digits(digits, r.group);
    if (magnitude != std::floor(magnitude) && magnitude < 1e15) {
      // Two decimals, as the plain figure has them.
      const std::string plain = number_text(magnitude);
      out += r.decimal;
      // Relies on number_text ending in exactly two decimals for a fractional amount; only the
      // decimal mark is replaced by the language's own.
      out += plain.substr(plain.size() - 2);
    }
    return out;
  }
  // Below 1000 there is no unit to apply, and any fraction is dropped.
  if (digits.size() <= 3) return sign + digits;
  const std::size_t unit = std::min<std::size_t>((digits.size() - 1) / 3, r.units.size());
  // For 1254999, 7 digits give unit 2 (millions) and a head of 1; the next two digits follow,
  // making 1.25M.
  const std::size_t head = digits.size() - 3 * unit;
  std::string out = sign + digits.substr(0, head);
  if (head < 3) {
    // Trailing zeros are removed below, so 1200000 becomes 1.2M and 1000000 becomes 1M.
    std::string decimals = digits.substr(head, 3 - head);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) out += r.decimal + decimals;
  }
  return out + std::string(r.units[unit - 1]);
}

std::string fitted_money_text(double amount, std::string_view language, double max_width,
                              const std::function<double(const std::string&)>& width_of) {
  // A non-finite amount skips the plain form and is written as 0 by the forms below.
  if (std::isfinite(amount) && std::fabs(amount) < plain_money_limit) {
    std::string plain = money_text(amount, language, MoneyForm::plain);
    if (width_of(plain) <= max_width) return plain;
  }
  std::string grouped = money_text(amount, language, MoneyForm::grouped);
  if (width_of(grouped) <= max_width) return grouped;
  return money_text(amount, language, MoneyForm::shortened);
}

std::string fitted_money_text(Canvas& c, double amount, std::string_view language, double max_width, Font font,
                              double scale) {
  return fitted_money_text(amount, language, max_width,
                           [&](const std::string& t) { return c.text_width(t, font, scale); });
}

}  // namespace wt
