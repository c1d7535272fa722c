// The interface texts, measured in the real fonts, fit the places the game draws them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/folder_data.h"
#include "platform/sdl/sdl_platform.h"
#include "app/legal_link.h"
#include "city/catalogue.h"
#include "city/detail_panel.h"
#include "core/texts.h"
#include "shipped_game_fixture.h"

namespace wt {
namespace {

struct Fit {
  std::vector<std::string> keys;
  Font font;
  double max_width;         // logical units at scale 1
  std::string suffix = "";  // what the game appends before drawing
};

TEST(TextFit, EveryTextFitsWhereItIsDrawn) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  test::TempDir save;
  SdlOptions o;
  o.options.display_w = 1080;
  o.options.display_h = 1920;
  o.options.save_dir = save.path;
  o.art_dir = test::asset_dir() / "art";
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  std::string error;
  auto platform = make_sdl_platform(o, error);
  ASSERT_TRUE(platform) << error;
  Canvas& canvas = platform->canvas();

  std::vector<std::string> names, subs;
  for (int i = 0; i < 12; ++i) names.push_back("bname" + std::to_string(i));
  for (const char* k : {"theme100", "theme101", "theme21", "theme12", "theme22",  "theme13",  "theme23",
                        "theme14",  "theme24",  "theme15", "theme25", "theme35",  "theme16",  "theme26",
                        "theme17",  "theme18",  "theme28", "theme19", "theme110", "theme210", "theme111"})
    subs.emplace_back(k);
  const std::vector<Fit> fits = {
      // On a wheel segment, along its radius between the hub and the rim.
      {{"vocal", "new", "addspin"}, Font::heading, 330},
      // The wheel screen's labels, between the two counters of the head-up display.
      {names, Font::heading, 760},
      {subs, Font::body, 760},
      // The city's wheel button with the round price; the moves counter; the small buttons.
      {{"grad"}, Font::body, 420, " 99990"},
      {{"moves"}, Font::body, 300},
      {{"Yes", "No"}, Font::body, 260},
      {{"pro", "min"}, Font::body, 200},
      // Panel and popup lines.
      {{"tut1", "tut3", "WheelUp1", "maxlvl1", "maxlvl2", "endgamewin1", "endgamelose2", "ladung1", "addmoves1"},
       Font::heading,
       1100},
      {{"closeDialoge", "agb",    "imp",          "daten",     "need",     "tut2",     "WheelUp2",  "spinnewtext",
        "vocal1",       "vocal2", "vocal3",       "vocal4",    "ladung2",  "ladung3",  "nocons1",   "nocons2",
        "leave1",       "leave2", "endgamelose1", "sw_result", "b_video3", "b_video4", "addmoves2", "addmoves3"},
       Font::body,
       1100},
      {{"WheelUp3"}, Font::body, 1000, " 99990"},
      // The legal links, side by side on the start screen: each within its tap area.
      {{"agb", "imp", "daten"}, Font::body, legal_link::link_width},
      {{"b_video1"}, Font::body, 1000, " 99990"},
      {{"timeup1"}, Font::body, 1100},
      // The video popups' lines (the popup is 1040 wide), also drawn at 0.6 over the footer.
      {{"novideo1", "novideo2", "videofail1", "videofail2"}, Font::body, 960},
      // Button labels, each inside its button's face with a margin: the start button (640 wide
      // for a label at scale 1), Buy (230 wide, label at 0.62), OK and the delete key (230 wide,
      // label at 0.7), the notices' OK (320 wide) and the level-up's (300 wide, body font).
      {{"startgame"}, Font::heading, 560},
      {{"buy"}, Font::heading, (230 - 30) / 0.62},
      {{"ok", "del"}, Font::heading, (230 - 30) / 0.7},
      {{"ok"}, Font::heading, 320 - 40},
      {{"ok"}, Font::body, 300 - 40},
      // The detail panel's level headings.
      {{"level"}, Font::heading, 1100, ": 20"},
  };
  for (const char* code : {"en", "de"}) {
    GameState state;
    state.language = code;
    load_texts(state, FolderData({}, test::asset_dir() / "data"));
    ASSERT_EQ(state.language, code);
    for (const Fit& f : fits)
      for (const std::string& key : f.keys) {
        const std::string text = text_for(state, key) + f.suffix;
        EXPECT_LE(canvas.text_width(text, f.font), f.max_width) << code << " " << key << ": " << text;
      }
    // An income line of the detail panel (1200 wide): the lead, the wheel-money symbol, the
    // room of the figure and the payout interval of each building.
    for (int type = 0; type < building_count; ++type) {
      const std::string interval = "    " + payout_interval_text(state, payout_minutes_of(type));
      const double width = canvas.text_width(text_for(state, "level") + " 1: ", Font::body) + 70 + 420 +
                           canvas.text_width(interval, Font::body);
      EXPECT_LE(width, 1140) << code << " " << interval;
    }
    for (int i = 0; i < 12; ++i) {
      const std::string key = std::string("theme") + (i < 10 ? "0" : "") + std::to_string(i);
      const std::string text = text_for(state, "thememain") + text_for(state, key);
      EXPECT_LE(canvas.text_width(text, Font::body), 1100) << code << " " << key << ": " << text;
    }
  }
}

}  // namespace
}  // namespace wt
