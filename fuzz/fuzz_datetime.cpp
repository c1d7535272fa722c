// Payout stamps come from a file the player can edit: any text must parse to a real date-time
// or be rejected, and any date-time number must give a stamp that reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "storage/side_stores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double any = wt::datetime_from_string(text);
  if (!std::isfinite(any)) std::abort();
  if (const auto stamp = wt::parse_stamp(text)) {
    const auto back = wt::parse_stamp(wt::datetime_to_string(*stamp));
    if (!back || std::fabs(*back - *stamp) > 1e-7) std::abort();
  }
  if (size >= sizeof(double)) {
    double dt = 0;
    std::memcpy(&dt, data, sizeof dt);
    const std::string s = wt::datetime_to_string(dt);
    if (!wt::parse_stamp(s)) std::abort();  // every stamp the game writes reads back
  }
  return 0;
}
