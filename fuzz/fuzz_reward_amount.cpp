// A reward notification's amount comes from outside the game: any text must be refused or
// give a whole amount from 0 to the largest one a video may pay.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/reward_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const wt::reward_amount r = wt::check_reward_amount(text);
  if (r.valid) {
    if (!std::isfinite(r.amount) || r.amount < 0 || r.amount > wt::max_reward_amount) std::abort();
    if (r.amount != std::floor(r.amount) || !r.problem.empty()) std::abort();
  } else if (r.problem.empty() || r.amount != 0) {
    std::abort();
  }
  return 0;
}
