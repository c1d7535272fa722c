// The full-screen paths at their real widths: the dimming arithmetic over rows long enough for
// the wide vector code (and the tail after it), and the art cache holding back only a bounded
// amount of a screen's new art.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/sdl/raster_cache.h"
#include "platform/sdl/sdl_canvas.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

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
          EXPECT_EQ(got, keep * d / 255 + ((add >> (8 * ch)) & 0xFF)) << "alpha " << a << " at " << x << "," << y << " ch " << ch;
        }
      }
  }
}

TEST(WideRows, TheArtCacheHoldsBackABoundedAmountAndLosesNothing) {
  const fs::path dir = fresh_dir("cache_bound") / "art";
  std::vector<fs::path> expected;
  {
    RasterCache cache(dir, [](std::string_view) {});
    // Six 4 MB images in one frame, as a tablet's first wheel frame makes them.
    for (std::uint64_t art = 1; art <= 6; ++art) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_NE(s, nullptr);
      SDL_FillRect(s, nullptr, static_cast<Uint32>(0xFF000000u | art * 0x10203u));
      cache.store(art, 1024, 1024, false, s);
      SDL_FreeSurface(s);
      EXPECT_LE(cache.pending_bytes(), RasterCache::max_pending_bytes) << "after image " << art;
      expected.push_back(cache.entry_path(art, 1024, 1024, false));
    }
    EXPECT_TRUE(fs::exists(expected.front())) << "the oldest was written at once";
  }
  // Written when the cache closes, each readable as it was stored.
  RasterCache again(dir, [](std::string_view) {});
  for (std::uint64_t art = 1; art <= 6; ++art) {
    SDL_Surface* s = again.load(art, 1024, 1024, false);
    ASSERT_NE(s, nullptr) << "image " << art;
    EXPECT_EQ(static_cast<const std::uint32_t*>(s->pixels)[1024 * 512 + 7], static_cast<std::uint32_t>(0xFF000000u | art * 0x10203u));
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace wt::test
