/*
 * Turns the network's amount text into a checked number by refusing at the first rule it breaks,
 * with a reason that quotes none of the input.
 */
#include "ads/reward_check.h"

#include <cmath>

#include "engine/text_util.h"

namespace wt {

reward_amount check_reward_amount(std::string_view text) {
  reward_amount r;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) {
    r.problem = "amount missing";
    return r;
  }
  double value = 0;
  const auto [end, ec] = decimal_from_chars(text.data(), text.data() + text.size(), value);
  // Tested before the general error below, which would otherwise report an overflow as not a
  // number.
  if (ec == std::errc::result_out_of_range) {
    r.problem = "amount too large";
    return r;
  }
  // Parsing must use up the whole text: "12abc" stops after 12 and is refused.
  if (ec != std::errc() || end != text.data() + text.size()) {
    r.problem = "amount not a number";
    return r;
  }
  if (!std::isfinite(value)) {
    r.problem = "amount not finite";
    return r;
  }
  if (value < 0) {
    r.problem = "amount negative";
    return r;
  }
  if (value > max_reward_amount) {
    r.problem = "amount too large";
    return r;
  }
  if (value != std::floor(value)) {
    r.problem = "amount not a whole number";
    return r;
  }
  r.valid = true;
  r.amount = value;
  return r;
}

}  // namespace wt
