// The lower layers a frame shares with the frames before are copied in from a saved picture
// instead of drawn again, what a large opaque card will cover is left undrawn, and a frame
// that changes little of the last is drawn only where it changed. Frame by frame the pictures
// must be those of drawing everything: while the top moves every frame,
// when a layer in the middle of the saved part changes now and then, when a frame draws fewer
// things than the saved part holds, when a raster the saved part used is replaced by another
// of the same image, and when the card is missing, moves or shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "render/render_fixture.h"

namespace wt::test {
namespace {

// Frame `f` of a busy scene: a tinted background, turned and tinted images, texts, a dimming layer,
// a block that steps every 25th frame below the rest, a star and a count that change every
// frame on top; frames 45 to 48 leave out the end of the lower layers, and from frame 60 a
// lower image grows for a few frames (new rasters of the same image) and then holds.
void scene(Canvas& c, double h, int f) {
  c.sprite_stretched("test_bg", 0, 0, 0, 1440, h);
  c.rect(0, 0, 1440, h, Color{30, 60, 90}, 0.2);
  for (int i = 0; i < 12; ++i) c.sprite("test_block", 0, 150 + i % 6 * 230, 500 + i * 110, 1.6, 1.6, i * 17.0);
  TextStyle title;
  title.font = Font::heading;
  title.scale = 1.5;
  title.effect = TextEffect::outline;
  title.effect_color = Color{40, 10, 60};
  c.text("Unchanged layers", 720, 300, title);
  c.sprite("test_block", 0, 300 + (f / 25) * 40, 1300, 1.2, 1.2, 0, 0.8, Color{255, 160, 60});
  const double grow = f < 60 ? 1 : 1 + 0.05 * std::min(f - 60, 6);
  c.sprite("test_star", 0, 1100, 1500, 2 * grow, 2 * grow);
  if (f < 45 || f > 48) {
    c.rect(0, 0, 1440, h, black, 0.4);
    c.sprite("test_frames", 1, 700, 1800, 3, 3, 0, 1, Color{120, 200, 255});
  }
  c.sprite("test_star", 0, 200 + f * 23 % 1000, 900, 1.5, 1.5, f * 9.0);
  TextStyle count;
  count.scale = 2;
  count.color = Color{255, 230, 80};
  c.text(std::to_string(1000 + f * 37), 720, h - 300, count);
}

using SceneFn = void (*)(Canvas&, double, int);
struct Canvases {
  std::uint64_t restores = 0, occluded = 0, changed_only = 0;  // with the shortcuts: frames that used them
};

// Draws `frames` frames of `scene` with the canvas's shortcuts for unchanged and hidden layers
// and without them, and expects the same pictures frame by frame. With `popup`, the scene's
// drawer declares itself a popup (as a panel does), which a card needs to hide anything. With
// `question`, the platform's own question is open over every frame. `changes_only`: frames
// that change little are drawn only where they changed, else always through the layers.
Canvases expect_same_frames(int w, int h, const std::string& name, SceneFn scene, int frames, bool popup = false,
                            const char* question = nullptr, bool changes_only = false) {
  std::vector<Image> shots[2];
  Canvases used;
  for (const bool shortcuts : {true, false}) {
    Scene s = Scene::open(w, h, name + "_" + std::to_string(w) + (shortcuts ? "_shortcuts" : "_drawn"));
    if (!s.platform) {
      ADD_FAILURE() << "no platform";
      return used;
    }
    s.platform->sdl_canvas().set_layer_cache(shortcuts);
    s.platform->sdl_canvas().set_changes_only(changes_only);
    const double lh = s.game->room_height;
    int f = 0;
    test_drawer& d = s.drawer([lh, &f, scene](Canvas& c) { scene(c, lh, f); });
    if (popup) s.game->covers.add(d.id(), Cover::detail_panel);
    if (question) s.platform->show_question(question);
    for (f = 0; f < frames; ++f) shots[shortcuts].push_back(s.frames(1));
    if (shortcuts)
      used = Canvases{s.platform->sdl_canvas().layer_restores(), s.platform->sdl_canvas().occluded_frames(),
                      s.platform->sdl_canvas().changed_only_frames()};
  }
  for (std::size_t i = 0; i < shots[0].size(); ++i) {
    if (shots[1][i].empty()) {
      ADD_FAILURE() << "no picture of frame " << i;
      break;
    }
    EXPECT_EQ(differing_pixels(shots[1][i], shots[0][i]), 0) << w << "x" << h << " frame " << i;
  }
  return used;
}

TEST(UnchangedLayers, SavedLowerLayersGiveTheSamePicturesAsDrawingEverything) {
  SKIP_UNLESS_SOFTWARE_RENDERER();
  for (const auto& [w, h] : {std::pair{600, 800}, std::pair{1080, 1920}}) {
    const Canvases used = expect_same_frames(w, h, "layers", scene, 120);
    // The saved picture was in use for most frames, so the comparison means something.
    EXPECT_GT(used.restores, 20u) << w << "x" << h;
  }
}

// Frame `f` under a panel with a large opaque card: a background, a dimming layer and a star
// turning and moving every frame partly under the card, the panel, a count over it. In frames
// 40 to 43 the panel is missing, from frame 60 to 64 it moves, and from frame 80 it shrinks
// every frame; what lies under the card must show whenever the card does not come as before.
void under_panel(Canvas& c, double h, int f) {
  c.sprite_stretched("test_bg", 0, 0, 0, 1440, h);
  c.rect(0, 0, 1440, h, black, 0.5);
  c.sprite("test_star", 0, 500 + f * 13 % 500, 700 + f * 7 % 300, 2.5, 2.5, f * 5.0);
  const double panel_y = f < 60 ? 900 : 900 + 20 * std::min(f - 59, 5);
  const double scale = f < 80 ? 2 : 2 - 0.01 * (f - 79);
  if (f < 40 || f > 43) c.sprite("result_panel", 0, 720, panel_y, scale, scale);
  TextStyle count;
  count.scale = 2;
  c.text(std::to_string(100 + f), 720, panel_y, count);
}

TEST(UnchangedLayers, WhatALargeOpaqueCardHidesShowsWhenTheCardDoesNotCome) {
  SKIP_UNLESS_SOFTWARE_RENDERER();
  for (const auto& [w, h] : {std::pair{600, 800}, std::pair{1080, 1920}}) {
    const Canvases used = expect_same_frames(w, h, "card", under_panel, 100, true);
    // The card hid what lay under it in most frames, so the comparison means something.
    EXPECT_GT(used.occluded, 40u) << w << "x" << h;
  }
  // Without a popup declared open, the same card hides nothing: the canvas does not guess.
  EXPECT_EQ(expect_same_frames(600, 800, "card_undeclared", under_panel, 30).occluded, 0u);
  // The back key's question lies over the whole frame: what the card hid and must show after
  // all is drawn under the question, not over it.
  EXPECT_GT(expect_same_frames(1080, 1920, "card_question", under_panel, 100, true, "Quit?").occluded, 40u);
}

// Two translucent stars that overlap, tinted, swapping which lies on top every 10 frames while
// nothing else changes: the same draws in another order make other pixels.
void swapping(Canvas& c, double h, int f) {
  c.sprite_stretched("test_bg", 0, 0, 0, 1440, h);
  for (int k = 0; k < 2; ++k) {
    const bool red = (k == 1) != (f / 10 % 2 == 1);
    c.sprite("test_star", 0, red ? 680 : 600, 800, 2, 2, 0, 0.6, red ? Color{255, 60, 60} : Color{60, 60, 255});
  }
}

// The scenes again, each frame that changes little of the last drawn only where it changed:
// the star and the count moving, the block stepping, the layers missing for a few frames,
// the image growing, the card missing, moving and shrinking, the question over it all, and
// two stars changing places.
TEST(UnchangedLayers, FramesDrawnOnlyWhereTheyChangedGiveTheSamePictures) {
  SKIP_UNLESS_SOFTWARE_RENDERER();
  for (const auto& [w, h] : {std::pair{600, 800}, std::pair{1080, 1920}}) {
    EXPECT_GT(expect_same_frames(w, h, "changed", scene, 120, false, nullptr, true).changed_only, 60u) << w << "x" << h;
    EXPECT_GT(expect_same_frames(w, h, "changed_card", under_panel, 100, true, nullptr, true).changed_only, 40u)
        << w << "x" << h;
  }
  EXPECT_GT(expect_same_frames(1080, 1920, "changed_question", under_panel, 100, true, "Quit?", true).changed_only,
            40u);
  EXPECT_GT(expect_same_frames(600, 800, "changed_order", swapping, 45, false, nullptr, true).changed_only, 30u);
}

}  // namespace
}  // namespace wt::test
