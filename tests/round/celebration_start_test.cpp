// Where the win celebration's pieces start: balloons below the screen, two batches of confetti
// above it (fewer on an iPad).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "round/celebration.h"
#include "round/round_end.h"
#include "support/test_dir.h"

namespace wt::test {
namespace {

// Each case celebrates in a fresh game and checks where the pieces start straight away, with no
// frame run in between, so the bounds apply to the start positions before anything moves.
TEST(Celebration, BalloonsAndConfettiStartBelowAndAboveTheScreen) {
  // The smaller 75 + 25 batches need both iOS and a tablet: an iOS phone and an Android tablet
  // each get the full 100 + 30.
  for (const auto& [os, device, first, second] :
       {std::tuple{OsType::ios, DeviceClass::tablet, 75, 25}, std::tuple{OsType::ios, DeviceClass::phone, 100, 30},
        std::tuple{OsType::android, DeviceClass::tablet, 100, 30}}) {
    const auto root = fresh_test_dir("wt_celebration");
    HeadlessOptions o;
    o.os = os;
    o.device = device;
    o.art_dir = default_asset_dir() / "art";
    o.data_dir = default_asset_dir() / "data";
    o.save_dir = root;
    HeadlessPlatform p(o);
    Game g(p, load_settings(default_asset_dir() / "settings.ini"));
    // Set before celebrate_win, because the balloons' start heights are multiples of the room
    // height.
    g.room_height = 2560;
    celebrate_win(g);
    const auto balloons = g.room.all<balloon>();
    ASSERT_EQ(balloons.size(), 7u);
    const double b = g.sprites.find("balloon")->width, h = 2560;
    // Columns in balloon widths, matched by index, so the order of creation counts. The first
    // balloon stands at 9 widths, with y between 1.1 * 2560 = 2816 and 1.2 * 2560 = 3072.
    const double xs[] = {9, 6, 4, 7, 5, 3, 1};
    const double lo[] = {1.1, 1.5, 1.5, 1.2, 1.3, 1.1, 1.1}, hi[] = {1.2, 1.8, 1.8, 1.4, 1.7, 1.5, 1.5};
    for (std::size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(balloons[i]->x, xs[i] * b);
      EXPECT_GE(balloons[i]->y, lo[i] * h);
      EXPECT_LE(balloons[i]->y, hi[i] * h);
      EXPECT_EQ(balloons[i]->y, std::floor(balloons[i]->y));
      EXPECT_GE(balloons[i]->look, 0);
      EXPECT_LT(balloons[i]->look, balloon_looks);
    }
    const auto pieces = g.room.all<confetti_piece>();
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(first + second));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // The batches are told apart by creation order alone: with 75 + 25, index 74 is the last of
      // the first batch and 75 opens the second.
      const bool in_first = i < static_cast<std::size_t>(first);
      // Around the centre at 720, the first batch may span x 0 to 1440 and the second only 360 to
      // 1080, starting higher up.
      EXPECT_LE(std::abs(pieces[i]->x - 720), in_first ? 720 : 360);
      EXPECT_GE(pieces[i]->y, in_first ? -1500 : -2500);
      EXPECT_LE(pieces[i]->y, in_first ? -300 : -1500);
      EXPECT_LT(pieces[i]->look, confetti_looks);
    }
    std::filesystem::remove_all(root);
  }
}

}  // namespace
}  // namespace wt::test
