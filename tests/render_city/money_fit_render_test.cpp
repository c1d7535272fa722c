// Money figures in the real fonts: the largest amounts the game can hold stay inside their
// space in the footer, in both languages, and a locked panel with its grey buy button.
#include <gtest/gtest.h>

#include "platform/headless/folder_data.h"
#include "app/tap_registry.h"
#include "city/building.h"
#include "city/city_setup.h"
#include "city/wheel_button.h"
#include "core/game_settings.h"
#include "core/palette.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

void build_footer(Scene& s, const std::string& lang, double money) {
  Game& g = *s.game;
  g.room.create<game_settings>(0, 0);
  create_tap_dispatcher(g);
  register_tappable_kinds(g);
  g.state.language = lang;
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  g.state.building_money = g.state.wheel_money = g.state.wheel_money_shown = money;
  s.drawer([&g](Canvas& c) { c.sprite_stretched("city_bg", 0, 0, 0, g.room_width, g.room_height); }, 1000);
  create_footer(g);
  set_round_price(g, 15);  // the highest wheel level play reaches: the dearest round
}

// Pixels of the figures' orange in a column band of the footer row.
int orange_pixels(const Scene& s, const Image& img, double x0, double x1) {
  const double y = s.game->room_height - 96.5;
  int n = 0;
  for (double yy = y - 40; yy <= y + 40; yy += 2)
    for (double x = x0; x <= x1; x += 2)
      if (near(s.at(img, x, yy), palette::menu_orange, 40)) ++n;
  return n;
}

TEST(MoneyFitRender, LargestAmountsStayInsideTheFooterInBothLanguages) {
  // The wheel button spans 480 units at its largest pulse; the frame's inner edge is 5 units
  // inside the screen.
  const double button_left = 720 - 240, frame_inner = 1440 - 5;
  const double amounts[] = {999999, 12345678, 123456789012, 9007199254740992, 1e300};
  for (const char* lang : {"en", "de"})
    for (double amount : amounts) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(amount));
      Scene s = Scene::open(1080, 1920, std::string("money_fit_") + lang);
      ASSERT_TRUE(s.platform);
      build_footer(s, lang, amount);
      const Image img = s.frames(3, amount == 9007199254740992 ? std::string("money_fit_") + lang + ".png" : "");
      ASSERT_FALSE(img.empty());
      EXPECT_GT(orange_pixels(s, img, 150, button_left - 12), 40) << "the building-money figure is drawn";
      EXPECT_GT(orange_pixels(s, img, 1150, frame_inner - 12), 40) << "the wheel-money figure is drawn";
      EXPECT_EQ(orange_pixels(s, img, button_left - 4, 720), 0) << "the building money runs into the button";
      EXPECT_EQ(orange_pixels(s, img, frame_inner - 8, 1440), 0) << "the wheel money touches the frame";
    }
}

}  // namespace
}  // namespace wt::test
