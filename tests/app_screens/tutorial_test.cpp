// The first-start tutorial: once, on the first start only, closed by one tap anywhere.
#include "screens_fixture.h"

namespace wt::test {
namespace {

using Tutorial = ScreensFixture;

TEST_F(Tutorial, ShownOnTheFirstStartBehindTheStartScreen) {
  start();
  ASSERT_NE(find<tutorial_panel>(), nullptr);
  ASSERT_NE(find<tutorial_dimmer>(), nullptr);
  EXPECT_GT(find<tutorial_panel>()->depth, find<start_screen>()->depth) << "the start screen comes first";
  // A tap on the start screen beside its button does not close the tutorial.
  tap_at(200, 1400);
  ASSERT_NE(find<tutorial_panel>(), nullptr);
  tap_on(find<start_button>());
  ASSERT_NE(find<tutorial_panel>(), nullptr);
  EXPECT_TRUE(platform->recorder.has_text("Welcome to Wheeltown!"));
}

// The tutorial dims the city under it by 70 %, over the whole screen.
TEST_F(Tutorial, DimsTheWholeScreenBySeventyPercent) {
  start();
  tap_on(find<start_button>());
  step(1);
  bool dimmed = false;
  for (const DrawRecord& r : platform->recorder.records())
    if (r.type == DrawRecord::Type::rect && r.w >= game->room_width && r.h >= game->room_height) {
      EXPECT_NEAR(r.alpha, 0.7, 1e-9);
      EXPECT_EQ(r.color.r + r.color.g + r.color.b, 0) << "black";
      dimmed = true;
    }
  EXPECT_TRUE(dimmed);
}

struct CloseCase {
  const char* name;
  double x, y;  // where the closing tap lands: on the panel, or anywhere beside it
};

class TutorialClose : public ScreensFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TutorialClose, OneTapAnywhereClosesItForGood) {
  start();
  tap_on(find<start_button>());
  const CloseCase c = GetParam();
  tap_at(c.x, c.y);
  EXPECT_EQ(find<tutorial_panel>(), nullptr) << c.name;
  EXPECT_EQ(find<tutorial_dimmer>(), nullptr) << c.name;
  EXPECT_EQ(find<pause_popup>(), nullptr) << "the tap only closed the tutorial";

  restart();
  EXPECT_EQ(find<tutorial_panel>(), nullptr) << "a later start shows no tutorial";
  EXPECT_EQ(find<tutorial_dimmer>(), nullptr);
  EXPECT_NE(find<start_screen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Taps, TutorialClose,
                         ::testing::Values(CloseCase{"panel", 720, 1280}, CloseCase{"beside", 100, 1700},
                                           CloseCase{"over the pause button", 1375, 75}),
                         [](const auto& param_info) {
                           std::string n = param_info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace wt::test
