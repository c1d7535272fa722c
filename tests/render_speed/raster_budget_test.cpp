// The byte bound of the rasters in memory: beyond it the least recently drawn images go, but
// never one drawn within the last second, and an image that went is made again when drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/raster_store.h"

namespace wt::test {
namespace {

// A store whose rasters are w x w turning sources, counting how many it made.
struct Store {
  RasterStore rasters;
  int made = 0;
  const RasterStore::Raster* draw(const std::string& key, int w, std::uint64_t frame) {
    RasterStore::Sized& s = rasters.sprite(key);
    return rasters.choose(
        frame, s, w, [](int) { return 0; },
        [&](int size) {
          ++made;
          std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size, 0xFF336699u);
          RasterStore::Raster r;
          r.serial = rasters.next_serial();
          r.size = size;
          r.w = r.h = size;
          r.turn = make_turn_source(px.data(), size * 4, size, size);
          return r;
        });
  }
};

std::size_t bytes_of(int w) { return static_cast<std::size_t>(w + 2) * (w + 2) * 4; }

TEST(RasterBudget, TheLeastRecentlyDrawnGoFirstAndOnlyOnceUndrawnForASecond) {
  Store s;
  s.rasters.set_budget(2 * bytes_of(100) + 1);
  // Frame 1: a, b and c; then only c and d, from frame 10 on. Over the bound from the start.
  std::uint64_t f = 1;
  for (const char* k : {"a", "b", "c"}) s.draw(k, 100, f);
  s.rasters.end_frame(f);
  for (f = 2; f < 10; ++f) {
    s.draw("c", 100, f);
    s.rasters.end_frame(f);
  }
  EXPECT_EQ(s.rasters.evicted(), 0u) << "nothing undrawn for a second yet";
  s.draw("b", 100, 10);  // b drawn again: a is now the least recent
  for (f = 10; f < 75; ++f) {
    s.draw("c", 100, f);
    if (f >= 20) s.draw("d", 100, f);
    s.rasters.end_frame(f);
  }
  // Four held, two allowed: a (last drawn at 1) goes once 60 frames have passed, then b (10);
  // c and d, drawn every frame, stay though the store is still over its bound at times.
  EXPECT_EQ(s.rasters.evicted(), 2u);
  EXPECT_LE(s.rasters.bytes(), 2 * bytes_of(100) + 1);
  const int made = s.made;
  s.draw("c", 100, f);
  s.draw("d", 100, f);
  EXPECT_EQ(s.made, made) << "drawn lately, kept";
  ASSERT_NE(s.draw("a", 100, f), nullptr);
  EXPECT_EQ(s.made, made + 1) << "a went, and is made again when drawn";
}

// A panel grows in, drawn scaled from a larger stand-in, and rests: when its exact raster is
// made, the larger stand-in has already let go of its pixels, so the two are never held at once.
TEST(RasterBudget, ALargeStandInLetsGoOfItsPixelsBeforeTheExactRasterIsMade) {
  Store s;
  std::uint64_t f = 1;
  for (int w : {200, 300, 400, 500})
    for (int k = 0; k < 3; ++k, ++f) {
      s.draw("panel", w, f);
      s.rasters.end_frame(f);
    }
  const RasterStore::Raster* r = nullptr;
  for (; f < 600; ++f) {
    r = s.draw("panel", 450, f);
    if (r->size == 450) break;
    s.rasters.end_frame(f);
  }
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->size, 450) << "never made at its size";
  for (const RasterStore::Raster& x : s.rasters.sprite("panel").rasters)
    EXPECT_FALSE(x.size > 450 && !x.turn.empty()) << "a stand-in of " << x.size << " px still holds its pixels";
  s.rasters.end_frame(f);
  const int made = s.made;
  EXPECT_EQ(s.draw("panel", 450, f + 1)->size, 450);
  EXPECT_EQ(s.made, made) << "the exact raster stays";
}

// Over the bound, a kept turn goes first when no draw of the last frames used it; one whose
// image is still asked for stays, though its draw was left out (under a card, in the saved
// layers, where the frame did not change): freed, it would be turned and kept again.
TEST(RasterBudget, AKeptTurnStaysWhileItsImageIsAskedForThoughItsDrawIsLeftOut) {
  Store s;
  s.rasters.set_budget(1);
  for (const char* key : {"wheel", "other"}) {
    auto* r = const_cast<RasterStore::Raster*>(s.draw(key, 100, 1));
    Turn t;
    t.angle = 17;
    t.pivot_x = t.pivot_y = t.x = t.y = 50;
    r->last_turn = t;
    r->last_turn_frame = 1;
    RasterStore::Raster::Standing st;
    st.turn = t;
    st.frame = 1;
    st.image = std::make_unique<TurnedImage>();
    make_turned(r->turn, t, 200, 200, *st.image);
    r->standing.push_back(std::move(st));
  }
  for (std::uint64_t f = 1; f < 10; ++f) {
    s.draw("wheel", 100, f);  // asked for, never turned again
    s.rasters.end_frame(f);
  }
  auto kept = [&](const char* key) {
    for (const RasterStore::Raster& r : s.rasters.sprite(key).rasters)
      for (const RasterStore::Raster::Standing& st : r.standing)
        if (st.image) return true;
    return false;
  };
  EXPECT_TRUE(kept("wheel"));
  EXPECT_FALSE(kept("other"));
}

TEST(RasterBudget, WithoutABoundNothingGoesForIt) {
  Store s;
  for (std::uint64_t f = 1; f < 200; ++f) {
    s.draw(f == 1 ? "a" : "b", 100, f);
    s.rasters.end_frame(f);
  }
  EXPECT_EQ(s.rasters.evicted(), 0u);
  const int made = s.made;
  s.draw("a", 100, 200);
  EXPECT_EQ(s.made, made);
}

}  // namespace
}  // namespace wt::test
