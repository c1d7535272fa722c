#pragma once
// How an amount of money is written where it is shown: the plain figure while it fits its
// space, else with its digits grouped by the language's rule, else shortened
// ("1,25 Mio." in German, "1.25M" in English).
#include <functional>
#include <string>
#include <string_view>

#include "engine/canvas.h"

namespace wt {

enum class MoneyForm { plain, grouped, shortened };

// The amount in one form for a language ("de" groups with "." and writes "," before decimals;
// every other language groups with "," and writes "."). The shortened form keeps three
// significant digits and cuts the rest off, so it never shows more money than there is.
std::string money_text(double amount, std::string_view language, MoneyForm form);

// Figures below a million stay plain, as the game has always written them, wherever they fit;
// a longer run of digits is hard to read without separators, so larger ones are grouped.
inline constexpr double plain_money_limit = 1e6;

// The first form, in the order plain (below plain_money_limit only), grouped, shortened, whose
// width (as `width_of` measures it) is at most `max_width`; the shortened form when none fits.
std::string fitted_money_text(double amount, std::string_view language, double max_width,
                              const std::function<double(const std::string&)>& width_of);
// The same measured in a canvas font at a scale.
std::string fitted_money_text(Canvas& c, double amount, std::string_view language, double max_width, Font font,
                              double scale = 1);

}  // namespace wt
