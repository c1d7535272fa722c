// The video offers on the real renderer: every sprite of their manifest, the footer's button
// with its sparkle, both popups over the dimmed screen, and the stand-in video's screen.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/building_money_popup.h"
#include "ads/charges_popup.h"
#include "ads/stand_in_close_button.h"
#include "ads/stand_in_video.h"
#include "ads/video_button.h"
#include "ads/video_close_button.h"
#include "ads/video_offers.h"
#include "ads/video_popup_layout.h"
#include "ads/video_request.h"
#include "ads/wheel_money_offer.h"
#include "app/tap_registry.h"
#include "city/city_setup.h"
#include "core/game_settings.h"
#include "core/service_config.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "platform/headless/folder_data.h"
#include "core/palette.h"
#include "render/render_fixture.h"
#include "core/round_price.h"

namespace wt::test {
namespace {

// The drawers paint this green behind everything, and the sprite test counts a probe as drawn only
// if it differs from it. A picture whose middle is this same green would therefore count as
// missing.
constexpr Color backdrop{120, 190, 100};
constexpr Color offer_orange{0xff, 0x9a, 0x2e};
constexpr Color card_cream{0xff, 0xf2, 0xe2};
constexpr Color play_green{0x56, 0xbf, 0x4a};
constexpr Color close_red{0xe6, 0x39, 0x46};

// A colour for a failure message (streamed: GCC 12 warns falsely on the fixture's additions).
std::string rgb(Color c) {
  std::ostringstream s;
  // The casts make the channels print as numbers: a char-sized integer would be streamed as a
  // character.
  s << int(c.r) << "," << int(c.g) << "," << int(c.b);
  return s.str();
}

// Counts probes, not pixels: a square grid in logical units, 4 apart, with both edges included. A
// reach of 14 gives 8 steps each way, so 64 probes; a reach of 30 gives 256. Choose a threshold
// against that total.
int count_near(const Scene& s, const Image& img, double cx, double cy, double reach, Color want, int tol) {
  int n = 0;
  for (double dy = -reach; dy <= reach; dy += 4)
    for (double dx = -reach; dx <= reach; dx += 4)
      if (near(s.at(img, cx + dx, cy + dy), want, tol)) ++n;
  return n;
}

// A plain green backdrop, the texts, the tap dispatcher and the network of an Android device.
void set_up(Scene& s) {
  Game& g = *s.game;
  g.room.create<game_settings>(0, 0);
  create_tap_dispatcher(g);
  register_tappable_kinds(g);
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  // Depth 1000 puts the backdrop behind the game's own objects, which would otherwise be covered.
  // The drawer runs long after set_up has returned; g refers to the scene's game, so the capture
  // stays valid as long as that game lives.
  s.drawer([&g](Canvas& c) { c.rect(0, 0, g.room_width, g.room_height, backdrop, 1); }, 1000);
  init_ad_network(g);
  // A fatal assertion needs a function that returns void, and it leaves only set_up: the calling
  // test carries on.
  ASSERT_TRUE(g.platform.ads().initialized());
}

TEST(AdsRender, EverySpriteOfTheManifestDraws) {
  Scene s = Scene::open(720, 1280, "ads_art");
  ASSERT_TRUE(s.platform);
  // Holds pointers into the game's sprite table, so the table must not change while the drawer and
  // the probes use them.
  std::vector<const SpriteInfo*> list;
  for (const auto& [name, info] : s.game->sprites.all())
    if (info.file.starts_with("ads/")) list.push_back(&info);
  // Without a minimum, an empty list would pass, as the loops below would check nothing.
  ASSERT_GE(list.size(), 8u);
  // Used by both the drawer and the probes, so that they agree on the cells. Index 4 is column 1,
  // row 1: centre 720, 660. The screen is 2560 units high, so six rows, or 18 sprites, have their
  // centres on it.
  auto place = [](std::size_t i, double& cx, double& cy) {
    cx = 240 + (i % 3) * 480.0;
    cy = 220 + (i / 3) * 440.0;
  };
  s.drawer([&](Canvas& c) {
    c.rect(0, 0, 1440, s.game->room_height, backdrop, 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
      double cx, cy;
      place(i, cx, cy);
      const SpriteInfo& info = *list[i];
      // Shrinks to fit 420 x 380 inside the 480 x 440 cell but never enlarges: a picture 840 x 300
      // gets 0.5, one of 200 x 200 keeps 1.
      const double fit = std::min({1.0, 420 / info.width, 380 / info.height});
      // A sprite is placed by its origin, so the position is shifted to bring the picture's middle
      // to the cell's centre. With a width of 200, an origin at 0 and a fit of 1, x becomes cx -
      // 100; a centred origin needs no shift.
      c.sprite(info.name, 0, cx - (info.width / 2 - info.origin_x) * fit, cy - (info.height / 2 - info.origin_y) * fit,
               fit, fit);
    }
  });
  const Image img = s.frames(2, "ads_sprites.png");
  ASSERT_FALSE(img.empty());
  for (std::size_t i = 0; i < list.size(); ++i) {
    double cx, cy;
    place(i, cx, cy);
    // An 11 x 11 grid, 121 probes, of which at least 11 must differ from the backdrop, so a partly
    // transparent middle still passes.
    int differing = 0;
    for (int dy = -30; dy <= 30; dy += 6)
      for (int dx = -30; dx <= 30; dx += 6)
        if (!near(s.at(img, cx + dx, cy + dy), backdrop, 4)) ++differing;
    EXPECT_GT(differing, 10) << list[i]->name << " (" << list[i]->file << ") draws nothing";
  }
}

TEST(AdsRender, TheFooterButtonShowsWithItsSparkleOnlyWhileAVideoIsThere) {
  Scene s = Scene::open(1080, 1920, "ads_footer");
  ASSERT_TRUE(s.platform);
  set_up(s);
  Game& g = *s.game;
  create_wheel_money_offer(g);
  const wheel_money_offer& o = *g.room.find<wheel_money_offer>();
  const Image img = s.frames(3, "ads_footer_button.png");
  ASSERT_FALSE(img.empty());
  EXPECT_GT(count_near(s, img, o.x - 60, o.y, 14, offer_orange, 40), 10) << "the button's frame";
  EXPECT_GT(count_near(s, img, o.x + 80, o.y - 65, 16, Color{255, 255, 255}, 20), 3) << "the sparkle";

  // While a video plays no other can be shown: the button is gone.
  ASSERT_TRUE(request_video(g, video_offer::building_money, no_instance));
  // Removes the video's picture, which would hide the footer anyway, but leaves the network busy,
  // and that is what must hide the button.
  g.room.find<stand_in_video>()->destroy();  // only the button is looked at here
  const Image hidden = s.frames(2);
  EXPECT_EQ(count_near(s, hidden, o.x - 60, o.y, 14, offer_orange, 40), 0);
}

TEST(AdsRender, TheBuildingMoneyPopupOverTheDimmedScreen) {
  Scene s = Scene::open(1080, 1920, "ads_building_popup");
  ASSERT_TRUE(s.platform);
  set_up(s);
  Game& g = *s.game;
  open_building_money_offer(g, 300);
  const Image img = s.frames(30, "ads_building_popup.png");
  ASSERT_FALSE(img.empty());
  const building_money_popup& p = *g.room.find<building_money_popup>();
  // The probe offsets below are measured for the popup at full size, so its scale is checked
  // first.
  EXPECT_DOUBLE_EQ(p.xscale, 2);
  EXPECT_GT(count_near(s, img, p.x - 330, p.y + 100, 30, card_cream, 20), 50) << "the card";
  const video_button& play = *g.room.find<video_button>();
  EXPECT_GT(count_near(s, img, play.x - 130, play.y, 20, play_green, 40), 20) << "the video button";
  const video_close_button& close = *g.room.find<video_close_button>();
  EXPECT_GT(count_near(s, img, close.x - 30, close.y, 10, close_red, 30), 5) << "the close button";
  // Text in the popup's pink on its first line, and the backdrop dimmed around it.
  EXPECT_GT(count_near(s, img, p.x, p.y - 270, 200, palette::menu_pink, 40), 10) << "the first line";
  // The backdrop's green is 190, so the dimming must leave less than about 42 percent of it.
  const Color corner = s.at(img, 20, 20);
  EXPECT_LT(corner.g, 80) << rgb(corner);
}

TEST(AdsRender, TheChargesPopupSaysSoWhileNoVideoIsThere) {
  Scene s = Scene::open(1080, 1920, "ads_charges_popup");
  ASSERT_TRUE(s.platform);
  set_up(s);
  Game& g = *s.game;
  // The request must come before the popup opens, so that it finds no video to offer.
  ASSERT_TRUE(request_video(g, video_offer::wheel_money, no_instance));  // the network is busy
  g.room.find<stand_in_video>()->destroy();
  open_charges_offer(g);
  const Image img = s.frames(30, "ads_charges_popup.png");
  ASSERT_FALSE(img.empty());
  const charges_popup& p = *g.room.find<charges_popup>();
  EXPECT_GT(count_near(s, img, p.x - 330, p.y + 100, 30, card_cream, 20), 50) << "the card";
  EXPECT_GT(count_near(s, img, p.x, p.y - 300, 240, palette::menu_purple, 40), 10) << "the heading";
  const video_button& play = *g.room.find<video_button>();
  // The button still exists in the room and is only invisible, so both its flag and its pixels are
  // checked.
  EXPECT_FALSE(play.visible);
  EXPECT_EQ(count_near(s, img, play.x - 130, play.y, 20, play_green, 20), 0) << "no button that cannot act";
  EXPECT_GT(count_near(s, img, p.x, p.y - 140, 240, palette::menu_purple, 40), 10) << "the lines that say so";
}

TEST(AdsRender, TheStandInVideoCoversTheScreenAndShowsItsCloseControlAtTheEnd) {
  Scene s = Scene::open(1080, 1920, "ads_stand_in");
  ASSERT_TRUE(s.platform);
  set_up(s);
  Game& g = *s.game;
  create_wheel_money_offer(g);
  ASSERT_TRUE(request_video(g, video_offer::wheel_money, g.room.find<wheel_money_offer>()->id()));
  const Image playing = s.frames(3, "ads_stand_in_playing.png");
  ASSERT_FALSE(playing.empty());
  for (auto [px, py] : {std::pair{60.0, 200.0}, {1380.0, 2400.0}}) {
    const Color c = s.at(playing, px, py);
    // The backdrop fails both halves: its blue 100 is below its green 190, and its red 120 is
    // above 90.
    EXPECT_TRUE(c.b > c.g && c.r < 90) << "night blue, not the backdrop: " << rgb(c);
  }
  EXPECT_EQ(g.room.find<stand_in_close_button>(), nullptr);
  const int total = g.platform.ads().stand_in_video()->frames_total;
  // The length is read from the running video, so the test follows a change to it; the frames
  // already run add to the margin.
  const Image done = s.frames(total + 2, "ads_stand_in_finished.png");
  const stand_in_close_button* close = g.room.find<stand_in_close_button>();
  ASSERT_NE(close, nullptr);
  EXPECT_GT(count_near(s, done, close->x - 44, close->y, 8, Color{255, 255, 255}, 30), 2) << "its white ring";
  // The progress bar has filled up.
  const Color bar = s.at(done, g.room_width / 2 + 480, g.room_height * 0.62 + 12);
  EXPECT_TRUE(near(bar, palette::menu_orange, 30)) << rgb(bar);
}

TEST(AdsRender, EveryPopupLineFitsInsideTheCardInBothLanguages) {
  Scene s = Scene::open(1080, 1920, "ads_text_fit");
  ASSERT_TRUE(s.platform);
  Canvas& c = s.platform->canvas();
  // The card's inside at full size: twice the picture's width less its borders and a margin.
  const double inside = 2 * (2 * video_popup_layout::half_width - 2 * 16) - 60;
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    // A state of its own for each language, so the scene's game keeps its texts.
    GameState st;
    st.language = language;
    load_texts(st, FolderData({}, source_dir() / "assets" / "data"));
    const struct {
      const char* key;
      Font font;
      double extra;  // the money symbol and the figure after the text
    } lines[] = {{"b_video1", Font::body, 250},   {"b_video3", Font::body, 70}, {"b_video4", Font::body, 0},
                 {"addmoves1", Font::heading, 0}, {"addmoves2", Font::body, 0}, {"addmoves3", Font::body, 0}};
    for (const auto& l : lines) {
      const double w = c.text_width(text_for(st, l.key), l.font, 1);
      // The lower bound matters too: a missing or empty text would pass the upper one.
      EXPECT_GT(w, 200) << l.key << ": measured with the real font";
      // A b_video1 text 500 wide counts as 750, leaving room for what follows it.
      EXPECT_LT(w + l.extra, inside) << l.key;
    }
  }
}

}  // namespace
}  // namespace wt::test
