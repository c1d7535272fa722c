// Window, logical size and the layout fields for the displays the game meets.
#include <gtest/gtest.h>

#include "core/layout.h"
#include "shipped_game_fixture.h"

namespace wt {
namespace {

// Expected values for one display. `logical_w` comes last with a default, so only the one case
// wider than the layout has to name it.
struct DisplayCase {
  const char* name;
  OsType os;
  int display_w, display_h;
  int window_w, window_h;  // the display the game uses after start-up
  double logical_h;
  double four_by_three;
  double logical_w = 1440;  // the screen across, in logical units
};

// The logical height is 1440 times height over width, but at least 1920: 1080x1920 gives 2560. For
// 1600x2000 that would be 1800, so the height becomes 1920 and the width grows to 1920 * 0.8 =
// 1536. Desktop windows keep a 3:4 shape within 600x800, so a height of 700 gives a width of 525.
TEST(Layout, DisplaySizesGiveLogicalSizeAndRatio) {
  const DisplayCase cases[] = {
      {"phone 1080x1920", OsType::android, 1080, 1920, 1080, 1920, 2560, 0},
      {"tablet 1536x2048", OsType::ios, 1536, 2048, 1536, 2048, 1920, 1},
      {"5:8 tablet: the tablet layout", OsType::android, 1200, 1920, 1200, 1920, 2304, 1},
      {"3:5: still the tablet layout", OsType::android, 1080, 1800, 1080, 1800, 2400, 1},
      {"exactly 1.75 tall: the phone layout", OsType::android, 1080, 1890, 1080, 1890, 2520, 0},
      {"4:5 tablet: 1920 tall, wider than the layout", OsType::android, 1600, 2000, 1600, 2000, 1920, 1, 1536},
      {"desktop 1920x1080", OsType::desktop, 1920, 1080, 600, 800, 1920, 1},
      {"desktop narrower than the window", OsType::desktop, 450, 760, 450, 600, 1920, 1},
      {"desktop 640x480: upright, not cut", OsType::desktop, 640, 480, 360, 480, 1920, 1},
      {"desktop 600x768: the shape kept", OsType::desktop, 600, 768, 576, 768, 1920, 1},
      {"desktop 1366x700", OsType::desktop, 1366, 700, 525, 700, 1920, 1},
      {"tall phone 1080x2400", OsType::android, 1080, 2400, 1080, 2400, 3200, 0},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Run run([&](HeadlessOptions& o) {
      o.os = c.os;
      o.width = c.display_w;
      o.height = c.display_h;
    });
    run.frames(2);  // start-up, then the city screen's entry
    ASSERT_EQ(run.game->screen(), Screen::city);
    EXPECT_EQ(run.platform->display_width(), c.window_w);
    EXPECT_EQ(run.platform->display_height(), c.window_h);
    EXPECT_DOUBLE_EQ(run.platform->logical_w, c.logical_w);
    // Extra width is shared between both sides: 1536 units across start at (1440 - 1536) / 2 =
    // -48.
    EXPECT_DOUBLE_EQ(run.platform->logical_left, (1440 - c.logical_w) / 2);
    // The room itself stays 1440 wide even where the screen shows more.
    EXPECT_DOUBLE_EQ(run.game->room_width, 1440);
    EXPECT_DOUBLE_EQ(run.platform->logical_h, c.logical_h);
    EXPECT_DOUBLE_EQ(run.game->room_height, c.logical_h);
    EXPECT_EQ(run.game->state.four_by_three, c.four_by_three);
    EXPECT_TRUE(run.platform->direct_drawing);
  }
}

// The art is scaled to the room's height: 3200 * 1440 / 2560 = 1800 wide, and (1440 - 1800) / 2 =
// -180 centres it. The tablet layout, used below a height to width ratio of 1.75, keeps the scaled
// width but an offset of 0.
TEST(Layout, BackgroundWidthAndOffsets) {
  struct Case {
    double room_h, bg_w, bg_h;
    double four_by_three, scaled_w, x_offset;
  } cases[] = {
      {2560, 1440, 2560, 0, 1440, 0},        // art made for the screen
      {3200, 1440, 2560, 0, 1800, -180},     // taller screen: the art is wider than it
      {2520, 1440, 2560, 0, 1417.5, 11.25},  // wider phone: positive offset
      {2304, 1440, 2560, 1, 1296, 0},        // 5:8: the tablet layout
      {1920, 1440, 2560, 1, 1080, 0},        // tablet: no offset
      {2560, 0, 0, 0, 1440, 0},              // no art size: portrait fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room_h);
    GameState state;
    // A leftover value, so the check for 0 shows that the layout really writes this field.
    state.background_y = 99;
    compute_layout(state, 1440, c.room_h, c.bg_w, c.bg_h);
    EXPECT_EQ(state.four_by_three, c.four_by_three);
    EXPECT_DOUBLE_EQ(state.background_width, c.scaled_w);
    EXPECT_DOUBLE_EQ(state.background_x, c.x_offset);
    EXPECT_EQ(state.background_y, 0);
  }
}

// A size of zero is replaced by 1080x1920, and a zero width gives the matching height of 2560
// where a plain division would fail.
TEST(Layout, ADisplayReportingNothingStillGetsAPortraitLayout) {
  const DisplaySize d = usable_display(OsType::android, 0, 0);
  EXPECT_EQ(d.width, 1080);
  EXPECT_EQ(d.height, 1920);
  EXPECT_DOUBLE_EQ(logical_height(0, 1920), 2560);
}

}  // namespace
}  // namespace wt
