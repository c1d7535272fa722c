// The keyboards on the real renderer: the consonant keyboard waiting for a guess, and both
// keyboards with the solve mode's buttons, on a phone and a tablet, in German and English.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/folder_data.h"
#include "app/wheel_screen.h"
#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "core/game_settings.h"
#include "core/layout.h"
#include "core/texts.h"
#include "guess/answer_button.h"
#include "guess/typing.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/delete_button.h"
#include "guess/flying_letter.h"
#include "guess/letter_flight.h"
#include "guess/outcome_message.h"
#include "guess/solve_countdown.h"
#include "guess/turn.h"
#include "guess/vowel_button.h"
#include "guess/vowel_key.h"
#include "render/render_fixture.h"
#include "words/word_stores.h"

namespace wt::test {
namespace {

constexpr Color key_face{0xff, 0xe9, 0xb8};    // the consonant key's face, below its shine
constexpr Color vowel_face{0xff, 0xd2, 0xe7};  // the vowel key's face
constexpr Color button_yellow{0xff, 0xc4, 0x3d};

struct Display {
  int w, h;
  const char* name;
};
constexpr Display displays[] = {{1080, 1920, "phone"}, {1536, 2048, "tablet"}};

std::string rgb(Color c) {
  std::ostringstream out;
  out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
  return out.str();
}

// Built piece by piece: GCC 12 warns falsely on a chain of + here.
std::string label(const char* prefix, const Display& d, const std::string& language, const char* suffix) {
  std::string out = prefix;
  out.append(d.name).append("_").append(language).append(suffix);
  return out;
}

Scene wheel_scene(const Display& d, const std::string& language) {
  Scene s = Scene::open(d.w, d.h, label("guess_", d, language, ""));
  if (!s.platform) return s;
  Game& g = *s.game;
  g.state.language = language;
  load_texts(g.state, FolderData({}, source_dir() / "assets" / "data"));
  g.room.create<game_settings>(0, 0).round_building_type = 1;
  build_theme_stores(g);
  compute_layout(g);
  g.room.create<wheel_screen_controller>(0, 0);
  EXPECT_TRUE(lay_out_word(g, language == "de" ? "Schöne Grüße" : "Happy Birthday"));
  wheel_entry_finished(g);
  return s;
}

// Share of the sampled key middles (beside the letter) that show the key's face.
double keys_showing(const Scene& s, const Image& img, const std::vector<Instance*>& keys, Color face) {
  int hits = 0;
  for (const Instance* k : keys)
    if (near(s.at(img, k->x - 45, k->y + 30), face, 40)) ++hits;
  return keys.empty() ? 0 : static_cast<double>(hits) / static_cast<double>(keys.size());
}

// Dark purple strokes of the key's letter across its middle.
bool letter_drawn(const Scene& s, const Image& img, const Instance& k) {
  int dark = 0;
  for (double dx = -30; dx <= 30; dx += 2)
    if (const Color p = s.at(img, k.x + dx, k.y); p.r < 170 && p.g < 90) ++dark;
  return dark > 2;
}

template <class K>
std::vector<Instance*> visible_keys(Game& g) {
  std::vector<Instance*> out;
  for (K* k : g.room.all<K>())
    if (k->visible) out.push_back(k);
  return out;
}

TEST(GuessRender, ConsonantKeyboardWaitsForAGuess) {
  for (const Display& d : displays)
    for (const std::string language : {"de", "en"}) {
      SCOPED_TRACE(label("", d, language, ""));
      Scene s = wheel_scene(d, language);
      ASSERT_TRUE(s.platform);
      ASSERT_TRUE(s.platform->sdl_canvas().fonts_ok());
      Game& g = *s.game;
      s.frames(140);
      g.state.turn.result = 300;
      call_consonant_keyboard(g, 300, Color{0, 145, 64});
      // Landed after about 30 frames; the amount has faded to orange 100 frames later.
      const Image img = s.frames(160, label("guess_keyboard_", d, language, ".png"));
      ASSERT_FALSE(img.empty());
      const std::vector<Instance*> keys = visible_keys<consonant_key>(g);
      ASSERT_EQ(keys.size(), 21u);
      EXPECT_GE(keys_showing(s, img, keys, key_face), 0.9);
      int letters = 0;
      for (const Instance* k : keys) letters += letter_drawn(s, img, *k) ? 1 : 0;
      EXPECT_GE(letters, 20);
      // Every key lies on the screen, inside the keyboard's panel, and the rows keep their order.
      const consonant_keyboard* board = g.room.find<consonant_keyboard>();
      for (const Instance* k : keys) {
        EXPECT_GT(k->x - 70, 0);
        EXPECT_LT(k->x + 70, g.room_width);
        EXPECT_LT(k->y + 70, g.room_height);
        EXPECT_LT(std::abs(k->x - board->x), 620 * board->xscale / 2 + 1);
      }
      const auto* b = static_cast<consonant_key*>(keys.front());
      const auto* z = static_cast<consonant_key*>(keys.back());
      EXPECT_EQ(b->letter, "B");
      EXPECT_LT(b->y, z->y);
      // The won amount rides above the keyboard, orange on the board's wall.
      int orange = 0;
      for (double dx = -80; dx <= 80; dx += 4)
        if (const Color p = s.at(img, board->x + dx, board->y - (four_by_three(g) ? 420 : 440));
            p.r > 200 && p.g > 80 && p.g < 170 && p.b < 80)
          ++orange;
      EXPECT_GT(orange, 3);
    }
}

TEST(GuessRender, BothKeyboardsUpForASolve) {
  for (const Display& d : displays)
    for (const std::string language : {"de", "en"}) {
      SCOPED_TRACE(label("", d, language, ""));
      Scene s = wheel_scene(d, language);
      ASSERT_TRUE(s.platform);
      Game& g = *s.game;
      s.frames(140);
      tap_solve_button(g);
      s.frames(60 + 1 + 40);
      // One letter typed, to show a typed tile and the cursor moving on.
      g.room.all<consonant_key>()[5]->on_tap();
      const Image img = s.frames(30, label("guess_solve_", d, language, ".png"));
      ASSERT_FALSE(img.empty());
      EXPECT_GE(keys_showing(s, img, visible_keys<consonant_key>(g), key_face), 0.9);
      const std::vector<Instance*> vowels = visible_keys<vowel_key>(g);
      EXPECT_EQ(vowels.size(), language == "de" ? 8u : 5u);
      EXPECT_GE(keys_showing(s, img, vowels, vowel_face), 0.9);
      for (const Instance* v : vowels) {
        EXPECT_TRUE(letter_drawn(s, img, *v));
        EXPECT_LT(v->y + 70, g.room_height);
      }
      // OK and "Del" below the vowel keys, on the screen, with their yellow faces; OK is pale
      // until every open tile holds a letter.
      const Instance* ok = g.room.find<answer_button>();
      const Instance* del = g.room.find<delete_button>();
      for (const Instance* b : {ok, del}) {
        ASSERT_NE(b, nullptr);
        EXPECT_LT(b->y + 55, g.room_height);
      }
      EXPECT_TRUE(near(s.at(img, del->x - 80, del->y + 10), button_yellow, 40))
          << rgb(s.at(img, del->x - 80, del->y + 10));
      EXPECT_FALSE(near(s.at(img, ok->x - 80, ok->y + 10), button_yellow, 40))
          << rgb(s.at(img, ok->x - 80, ok->y + 10));
      for (const letter_tile* t : board_tiles(g))
        if (open_tile(*t)) type_letter(g, "E");
      const Image typed = s.frames(2, label("guess_solve_typed_", d, language, ".png"));
      EXPECT_TRUE(near(s.at(typed, ok->x - 80, ok->y + 10), button_yellow, 40))
          << rgb(s.at(typed, ok->x - 80, ok->y + 10));
      // The countdown shows its red figure above the keyboard.
      const solve_countdown* c = g.room.find<solve_countdown>();
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->visible);
      int red = 0;
      for (double dx = -40; dx <= 40; dx += 2)
        if (const Color p = s.at(img, c->x + dx, c->y); p.r > 180 && p.g < 90 && p.b < 90) ++red;
      EXPECT_GT(red, 3);
    }
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// A guessed letter on its way up to the board: orange with its yellow corner, a white trail
// behind it, and the outcome message's glow over the board.
TEST(GuessRender, FlyingLetterDrawsItsTrail) {
  Scene s = wheel_scene(displays[0], "en");
  ASSERT_TRUE(s.platform);
  Game& g = *s.game;
  // Money enough for a vowel: the vowel button grows in beside the solve button.
  g.state.round_money = 500;
  g.room.find<vowel_button>()->show();
  s.frames(140);
  std::vector<InstanceId> far_tile{g.state.board_tiles[16]};
  start_letter_flight(g, "P", far_tile);
  show_outcome_message(g, "Spin again!", "0", black, 1);
  const Image img = s.frames(5 + 20, "guess_flight.png");
  const flying_letter* f = g.room.find<flying_letter>();
  ASSERT_NE(f, nullptr);
  ASSERT_GT(f->trail.size(), 5u);
  // The letter's orange at its place, and white along the trail below it.
  int orange = 0, trail_white = 0;
  for (double dx = -30; dx <= 30; dx += 2)
    if (const Color p = s.at(img, f->x + dx, f->y); p.r > 220 && p.g > 90 && p.g < 180 && p.b < 60) ++orange;
  // Two steps behind the letter, where the trail is widest and brightest.
  for (const PathPoint& q : {f->trail.points()[2], f->trail.points()[f->trail.size() - 3]})
    for (double dx = -8; dx <= 8; dx += 2)
      if (const Color p = s.at(img, q.x + dx, q.y); p.r > 200 && p.g > 190 && p.b > 200) ++trail_white;
  EXPECT_GT(orange, 2);
  EXPECT_GT(trail_white, 2);
  // The message stands over the board on its light glow, its dark letters grown to full size.
  const outcome_message* m = g.room.find<outcome_message>();
  ASSERT_NE(m, nullptr);
  int dark = 0, light = 0;
  for (double dx = -300; dx <= 300; dx += 4) {
    const Color p = s.at(img, m->x + dx, m->y);
    if (p.r < 60 && p.g < 60 && p.b < 60) ++dark;
    if (p.r > 230 && p.g > 220 && p.b > 150) ++light;
  }
  EXPECT_GT(dark, 10);
  EXPECT_GT(light, 10);
  const vowel_button* v = g.room.find<vowel_button>();
  EXPECT_TRUE(v->active);
  const Color face = s.at(img, v->x + 60, v->y - 40);
  EXPECT_GT(face.r, 220) << rgb(face);
  EXPECT_GT(face.b, 150) << rgb(face);
}

}  // namespace
}  // namespace wt::test
