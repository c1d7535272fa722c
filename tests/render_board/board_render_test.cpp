// A laid-out three-row board on the real renderer: covered boxes, open boxes with their
// letters, the wall's empty slots where blanks stand, the wall's top edge at 319.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "platform/headless/folder_data.h"
#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "board/tile_scheduler.h"
#include "round/round_objects.h"
#include "render/render_fixture.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "core/layout.h"
#include "app/wheel_screen.h"
#include "words/word_stores.h"

namespace wt::test {
namespace {

constexpr Color covered_face{0x16, 0x99, 0x95};  // the covered box, below its middle
constexpr Color open_face{0xf7, 0xf3, 0xfa};
constexpr Color wall_slot{0x1a, 0x0b, 0x35};

std::string rgb(Color c) {
  std::ostringstream out;
  out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
  return out.str();
}

// The band of the screen that holds the wall, at the device's pixels, for a close look.
void save_board_crop(const Scene& s, const Image& img, const std::string& png) {
  const int top = static_cast<int>(s.platform->sdl_canvas().to_px_y(board_wall_top(*s.game) - 20));
  const int rows = static_cast<int>(s.platform->sdl_canvas().to_px_y(board_wall_top(*s.game) + 560)) - top;
  Image crop{img.width, rows, {}};
  crop.pixels.assign(img.pixels.begin() + static_cast<std::ptrdiff_t>(top) * img.width,
                     img.pixels.begin() + static_cast<std::ptrdiff_t>(top + rows) * img.width);
  EXPECT_TRUE(save_png(crop, shot_dir() / png));
}

// The wheel screen's background and wall as its controller draws them, then the board.
Scene board_scene(int w, int h, const std::string& name, const std::string& text, const std::string& open_letters) {
  Scene s = Scene::open(w, h, name);
  if (!s.platform) return s;
  Game& g = *s.game;
  s.drawer(
      [&g](Canvas& c) {
        const SpriteInfo* bg = g.sprites.find("wheel_bg");
        const double bw = bg ? std::max(g.room_width, bg->width * g.room_height / bg->height) : g.room_width;
        c.sprite_stretched("wheel_bg", 0, (g.room_width - bw) / 2, 0, bw, g.room_height);
        c.sprite("board_wall", 0, g.room_width / 2, board_wall_top(g));
      },
      10000);
  create_round_objects(g);
  EXPECT_TRUE(lay_out_word(g, text));
  for (InstanceId id : g.state.board_tiles)
    if (letter_tile* t = g.room.get<letter_tile>(id);
        t && !t->is_blank() && open_letters.find(t->letter) != std::string::npos)
      t->uncover(t->letter);
  return s;
}

TEST(BoardRender, ThreeRowBoardShowsCoveredOpenAndEmptyCells) {
  Scene s = board_scene(1080, 1920, "board", "Die kleine Raupe Nimmersatt", "AEI");
  ASSERT_TRUE(s.platform);
  ASSERT_TRUE(s.platform->sdl_canvas().fonts_ok());
  // Long enough for every pop, every staggered flip and the sparkles to end.
  const Image img = s.frames(320, "board_three_rows.png");
  ASSERT_FALSE(img.empty());
  const Game& g = *s.game;
  save_board_crop(s, img, "board_three_rows_board.png");

  int covered = 0, open = 0, empty = 0;
  for (std::size_t k = 0; k < g.state.board_tiles.size(); ++k) {
    const letter_tile* t = g.room.get<letter_tile>(g.state.board_tiles[k]);
    ASSERT_NE(t, nullptr);
    // Probe beside the letter and the emblem, in the box's lower half.
    const Color c = s.at(img, t->x - 30, t->y + 20);
    const std::string where = (testing::Message() << "cell " << k << " " << rgb(c)).GetString();
    if (t->is_blank()) {
      EXPECT_TRUE(near(c, wall_slot, 16)) << where;
      ++empty;
    } else if (t->uncovered) {
      EXPECT_TRUE(near(c, open_face, 20)) << where;
      // The letter itself: dark strokes somewhere across the box's middle row.
      int dark = 0;
      for (double dx = -30; dx <= 30; dx += 2)
        if (const Color p = s.at(img, t->x + dx, t->y); p.r < 140 && p.g < 110) ++dark;
      EXPECT_GT(dark, 2) << where << " shows no letter";
      ++open;
    } else {
      EXPECT_TRUE(near(c, covered_face, 30)) << where;
      ++covered;
    }
  }
  EXPECT_EQ(open, 10);  // the A, E and I tiles of DIE KLEINE RAUPE NIMMERSATT
  EXPECT_EQ(covered, 14);
  EXPECT_EQ(empty, 32);  // row 4 and the cells around and between the words

  // The wall begins at 319: its gold trim just below, the background just above.
  const Color trim = s.at(img, 700, 322), above = s.at(img, 700, 312);
  EXPECT_GT(trim.r, 200) << rgb(trim);
  EXPECT_GT(trim.g, 140) << rgb(trim);
  EXPECT_LT(above.g, 80) << rgb(above);
}

// The whole wheel screen as its controller builds it, on a tall phone and on a tablet: the
// board sits on its wall below the head-up frame whatever the display's shape.
TEST(BoardRender, WheelScreenKeepsTheBoardOnItsWall) {
  struct Display {
    int w, h;
    const char* png;
  };
  for (const Display d :
       {Display{1080, 2340, "wheel_screen_phone.png"}, Display{1536, 2048, "wheel_screen_tablet.png"}}) {
    SCOPED_TRACE(d.png);
    Scene s = Scene::open(d.w, d.h, "wheel_screen");
    ASSERT_TRUE(s.platform);
    Game& g = *s.game;
    load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
    g.room.create<game_settings>(0, 0).round_building_type = 1;
    build_theme_stores(g);
    compute_layout(g);
    g.room.create<wheel_screen_controller>(0, 0);
    ASSERT_EQ(g.state.board_tiles.size(), 56u);
    // A known three-row text in place of the drawn one, half of it open.
    ASSERT_TRUE(lay_out_word(g, "Die kleine Raupe Nimmersatt"));
    for (InstanceId id : g.state.board_tiles)
      if (letter_tile* t = g.room.get<letter_tile>(id);
          t && !t->is_blank() && std::string("AEIRT").find(t->letter) != std::string::npos)
        t->uncover(t->letter);
    const Image img = s.frames(320, d.png);
    ASSERT_FALSE(img.empty());
    const letter_tile* first = g.room.get<letter_tile>(g.state.board_tiles[2]);  // D of DIE, still covered
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(near(s.at(img, first->x - 30, first->y + 20), covered_face, 30))
        << rgb(s.at(img, first->x - 30, first->y + 20));
    const Color trim = s.at(img, 700, 322);
    EXPECT_GT(trim.r, 200) << rgb(trim);
  }
}

// Sparks fly around a tile while its letter turns in: bright points on the dark wall beside
// the box that were not there before.
TEST(BoardRender, UncoveredTileSparklesAroundItsBox) {
  Scene s = board_scene(1080, 1920, "board_sparkle", "HUND", "");
  ASSERT_TRUE(s.platform);
  Game& g = *s.game;
  letter_tile* u = g.room.get<letter_tile>(g.state.board_tiles[20]);
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(u->letter, "U");
  auto bright_beside_box = [&](const Image& img) {
    int n = 0;
    for (double dy = -70; dy <= 70; dy += 2)
      for (double dx = -70; dx <= 70; dx += 2) {
        if (std::abs(dx) < 50 && std::abs(dy) < 58) continue;  // the box itself
        const Color c = s.at(img, u->x + dx, u->y + dy);
        if (c.r > 200 && c.g > 200) ++n;
      }
    return n;
  };
  const Image before = s.frames(260);
  EXPECT_EQ(bright_beside_box(before), 0);
  u->uncover("U");
  const Image during = s.frames(14);
  save_board_crop(s, during, "board_sparkle.png");
  EXPECT_GT(bright_beside_box(during), 5);
  EXPECT_GT(u->flip_scale, -1);
}

// The umlauts keep their dots inside the open box, above where a plain letter starts, and ß
// shows as itself.
TEST(BoardRender, UmlautsAndEszettFitTheirBoxes) {
  Scene s = board_scene(1080, 1920, "board_umlauts", "Ä Ö Ü ß A", "ÄÖÜßA");
  ASSERT_TRUE(s.platform);
  const Image img = s.frames(300);
  save_board_crop(s, img, "board_umlauts.png");
  const Game& g = *s.game;
  // The highest row of the letter's ink inside the box, in units above its middle (0 when none).
  auto ink_top = [&](const letter_tile& t) {
    for (double dy = -52; dy <= 0; dy += 1)
      for (double dx = -40; dx <= 40; dx += 1)
        if (near(s.at(img, t.x + dx, t.y + dy), tile_letter_colour, 30)) return -dy;
    return 0.0;
  };
  std::map<std::string, double> top;
  for (InstanceId id : g.state.board_tiles)
    if (const letter_tile* t = g.room.get<letter_tile>(id); t && !t->is_blank()) {
      EXPECT_EQ(t->box_sprite, tile_open_sprite) << t->letter;
      top[t->letter] = ink_top(*t);
    }
  ASSERT_EQ(top.size(), 5u);
  RecordProperty("ink_top_A", static_cast<int>(top["A"]));
  RecordProperty("ink_top_umlaut", static_cast<int>(top["Ä"]));
  EXPECT_GT(top["A"], 20);
  for (const char* u : {"Ä", "Ö", "Ü"}) {
    EXPECT_GT(top[u], top["A"] + 6) << u << " has no dots above the letter";
    EXPECT_LT(top[u], 52) << u << " reaches out of its box";
  }
  EXPECT_GT(top["ß"], 20);
}

}  // namespace
}  // namespace wt::test
