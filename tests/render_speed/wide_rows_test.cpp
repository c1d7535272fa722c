// The dimming arithmetic over rows long enough for the wide vector code (and the tail after
// it), as full-screen layers use it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_canvas.h"

namespace wt::test {
namespace {

TEST(WideRows, DimmingWholeRowsMatchesSdlsRoundingInEveryColumn) {
  // 37 pixels: whole vectors of several widths plus a tail; two rows with a pitch wider than
  // the row, whose padding must stay untouched.
  const int w = 37, h = 2, pitch_px = 40;
  for (unsigned a : {1u, 128u, 254u}) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(pitch_px) * h);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint32_t>(i * 2654435761u);
    const std::vector<std::uint32_t> before = px;
    const unsigned keep = 255 - a;
    const std::uint32_t add = (200 * a / 255) | ((17 * a / 255) << 8) | ((90 * a / 255) << 16) | (a << 24);
    blend_rows(reinterpret_cast<std::uint8_t*>(px.data()), pitch_px * 4, w, h, add, static_cast<std::uint8_t>(keep));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < pitch_px; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * pitch_px + x);
        if (x >= w) {
          EXPECT_EQ(px[i], before[i]) << "padding at " << x;
          continue;
        }
        for (int ch = 0; ch < 4; ++ch) {
          const unsigned d = (before[i] >> (8 * ch)) & 0xFF, got = (px[i] >> (8 * ch)) & 0xFF;
          EXPECT_EQ(got, keep * d / 255 + ((add >> (8 * ch)) & 0xFF))
              << "alpha " << a << " at " << x << "," << y << " ch " << ch;
        }
      }
  }
}

}  // namespace
}  // namespace wt::test
