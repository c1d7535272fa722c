// The fast drawing paths give the pictures of the slow ones: the dimming layer blended in our
// own loop, rasters copied at their own size, the clear left out under an opaque background,
// the art read back from the disk cache (and made again when an entry is damaged), and music
// made between frames.
// GCC 12 warns falsely about string concatenation once constant names are inlined (its bug
// 105329).
#pragma GCC diagnostic ignored "-Wrestrict"
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/raster_cache.h"
#include "platform/synth.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

// A busy picture under translucent layers of several colours and strengths.
void layered_scene(Canvas& c, double h) {
  c.sprite_stretched("test_bg", 0, 0, 0, 1440, h);
  for (int i = 0; i < 6; ++i) c.sprite("test_block", 0, 150 + i * 230, 400 + i * 150, 1.3, 1.3, i * 20.0);
  c.rect(0, 0, 1440, h, black, 0.5);                             // the panel's dimming layer
  c.rect(200, 300, 1300.4, 1500.7, Color{250, 120, 30}, 0.33);   // fractional edges
  c.rect(-100, h - 700, 900, h + 100, Color{20, 200, 90}, 0.8);  // partly off screen
}

TEST(RenderSpeed, DimmingLayersGiveTheRenderersOwnPixels) {
  for (const auto& [w, h] : {std::pair{600, 800}, std::pair{1536, 2048}}) {
    Image fast, slow;
    for (bool direct : {true, false}) {
      std::string name = "dim_";
      name += std::to_string(w);
      name += direct ? "_fast" : "_slow";
      Scene s = Scene::open(w, h, name);
      ASSERT_TRUE(s.platform);
      s.platform->sdl_canvas().set_direct_fill(direct);
      s.platform->sdl_canvas().set_direct_blit(false);
      const double lh = s.game->room_height;
      s.drawer([lh](Canvas& c) { layered_scene(c, lh); });
      (direct ? fast : slow) = s.frames(2, direct ? "dim_fast.png" : "");
    }
    ASSERT_FALSE(fast.empty());
    EXPECT_EQ(differing_pixels(fast, slow), 0) << w << "x" << h;
    // And the layer did dim: the sky's top left is half as bright.
    EXPECT_LT(fast.at(5, 5).b, 140);
  }
}

int largest_difference(const Image& a, const Image& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                       static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
  return worst;
}

TEST(RenderSpeed, RunLengthBlitsLookLikeTheRenderersCopies) {
  Image fast, slow;
  for (bool direct : {true, false}) {
    Scene s = Scene::open(1080, 1920, direct ? "blit_fast" : "blit_slow");
    ASSERT_TRUE(s.platform);
    s.platform->sdl_canvas().set_direct_blit(direct);
    s.drawer([](Canvas& c) {
      c.sprite_stretched("test_bg", 0, 0, 0, 1440, 2560);
      c.sprite("test_star", 0, 400, 600, 2.5, 2.5);                           // translucent edges, steady
      c.sprite("test_block", 0, -30, 1200, 1.7, 1.7);                         // cut by the screen's edge
      c.sprite("test_star", 0, 1000, 1500, 1.5, 1.5, 0, 0.5);                 // half transparent: blended
      c.sprite("test_frames", 1, 700, 2000, 3, 3, 0, 1, Color{255, 128, 0});  // tinted
    });
    (direct ? fast : slow) = s.frames(3);
  }
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(fast.width, slow.width);
  EXPECT_LE(largest_difference(fast, slow), 3);
}

TEST(RenderSpeed, BlendArithmeticMatchesSdlsRounding) {
  // Every channel value against every strength, as the renderer computes it.
  for (unsigned a : {1u, 64u, 128u, 200u, 254u})
    for (unsigned d = 0; d < 256; d += 3) {
      std::uint32_t px = d | (d << 8) | ((255 - d) << 16);
      const unsigned keep = 255 - a;
      const std::uint32_t add = (200 * a / 255) | ((17 * a / 255) << 8) | ((90 * a / 255) << 16);
      blend_rows(reinterpret_cast<std::uint8_t*>(&px), 4, 1, 1, add, static_cast<std::uint8_t>(keep));
      EXPECT_EQ(px & 0xFF, keep * d / 255 + 200 * a / 255) << a << " " << d;
      EXPECT_EQ((px >> 8) & 0xFF, keep * d / 255 + 17 * a / 255);
      EXPECT_EQ((px >> 16) & 0xFF, keep * (255 - d) / 255 + 90 * a / 255);
    }
}

TEST(RenderSpeed, SteadySpritesKeepTheirPlaceAndSize) {
  // At 600 px across a 200-unit block is 83.33 px: drawn at its raster's own 83 px from the
  // same left edge, never a pixel narrower. Its visible square is 192 units of the 200.
  Scene s = Scene::open(600, 800, "exact");
  ASSERT_TRUE(s.platform);
  s.drawer([](Canvas& c) {
    c.rect(0, 0, 1440, 1920, white, 1);
    c.sprite("test_block", 0, 400, 600);
    c.sprite("test_block", 0, 1000, 600, 0.77, 0.77);
  });
  const Image img = s.frames(4, "exact.png");
  ASSERT_FALSE(img.empty());
  const double k = 600.0 / 1440;
  for (const auto& [cx, scale] : {std::pair{400.0, 1.0}, std::pair{1000.0, 0.77}}) {
    const int row = static_cast<int>(600 * k);
    int first = -1, last = -1;
    for (int x = 0; x < img.width; ++x) {
      const Color c = img.at(x, row);
      if (std::abs(x - cx * k) > 60 || (c.r > 250 && c.g > 250 && c.b > 250)) continue;
      if (first < 0) first = x;
      last = x;
    }
    EXPECT_NEAR(last - first + 1, 192 * scale * k, 1.5) << "block at " << cx;  // a soft edge pixel each side
    EXPECT_NEAR(first, (cx - 96 * scale) * k, 1.0) << "block at " << cx;
    EXPECT_TRUE(near(img.at(static_cast<int>(cx * k), row), Color{0x3f, 0x86, 0xf0}, 12));
  }
}

// A large translucent image (held for our own blitter, not run-length encoded) asked for a
// fraction of a pixel off its raster's size is copied at that size: the same pixels as the
// draw at the raster's own size, not a scaled copy that skips a column somewhere along it.
TEST(RenderSpeed, ALargeImageAFractionOffItsRastersSizeGivesTheRastersPixels) {
  std::vector<Image> shots;
  for (double extra : {0.0, 0.4}) {
    Scene s = Scene::open(1536, 2048, extra == 0 ? "near_exact_0" : "near_exact_1");
    ASSERT_TRUE(s.platform);
    const double ppu = 1536.0 / 1440, scale = (1000 + extra) / (160 * ppu);
    // Its left edge half a pixel past a whole pixel in both, so both land on the same pixels.
    const double x = (300.5 + 80 * scale * ppu) / ppu, y = (700.5 + 80 * scale * ppu) / ppu;
    s.drawer([=](Canvas& c) {
      c.rect(0, 0, 1440, 1920, white, 1);
      c.sprite("test_star", 0, x, y, scale, scale);
    });
    shots.push_back(s.frames(3));
    ASSERT_FALSE(shots.back().empty());
  }
  EXPECT_EQ(differing_pixels(shots[0], shots[1]), 0);
  EXPECT_FALSE(near(shots[0].at(800, 1200), white, 10));  // the star is there
}

TEST(RenderSpeed, TheClearIsLeftOutOnlyUnderAFullOpaqueBackground) {
  Scene s = Scene::open(600, 800, "clear");
  ASSERT_TRUE(s.platform);
  bool cover = true;
  s.drawer([&](Canvas& c) {
    if (cover) c.sprite_stretched("test_bg", 0, 0, 0, 1440, 1920);
    else c.sprite("test_block", 0, 720, 960);
  });
  Image covered = s.frames(2);
  ASSERT_FALSE(covered.empty());
  cover = false;
  // The background must not shine through from the frame before.
  Image bare = s.frames(1);
  ASSERT_FALSE(bare.empty());
  const Color clear{38, 10, 40};
  EXPECT_TRUE(near(bare.at(5, 5), clear, 0)) << str(bare.at(5, 5));
  EXPECT_TRUE(near(bare.at(599, 799), clear, 0));
  EXPECT_FALSE(near(covered.at(599, 799), clear, 4)) << "the background reaches the last pixel";
  EXPECT_FALSE(near(covered.at(0, 0), clear, 4));
}

struct CacheRun {
  Image image;
  std::uint64_t rasterised = 0, hits = 0;
  std::vector<std::string> log;
};

CacheRun draw_with_cache(const fs::path& cache, const std::string& name) {
  CacheRun out;
  Scene s = Scene::open(1080, 1920, name, false, [&](SdlOptions& o) { o.art_cache = cache; });
  if (!s.platform) return out;
  s.drawer([](Canvas& c) {
    c.sprite_stretched("test_bg", 0, 0, 0, 1440, 2560);
    c.sprite_stretched("test_bg", 0, 100, 100, 400, 300);  // out of its aspect
    c.sprite("test_star", 0, 720, 1200, 2, 2);
    c.sprite("test_block", 0, 300, 1800);
  });
  out.image = s.frames(2);
  s.platform->sdl_canvas().flush_raster_cache();  // what the pauses between frames would write
  out.rasterised = s.platform->sdl_canvas().rasterised();
  out.hits = s.platform->sdl_canvas().raster_cache()->hits();
  out.log = s.platform->log_lines();
  return out;
}

TEST(RenderSpeed, ArtCacheDrawsTheSameAndRebuildsDamagedEntries) {
  const fs::path cache = fresh_dir("art_cache") / "cache";
  const CacheRun first = draw_with_cache(cache, "cache_first");
  ASSERT_FALSE(first.image.empty());
  EXPECT_EQ(first.rasterised, 4u);
  EXPECT_EQ(first.hits, 0u);
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(cache)) entries.push_back(e.path());
  ASSERT_EQ(entries.size(), 4u);

  const CacheRun later = draw_with_cache(cache, "cache_later");
  EXPECT_EQ(later.rasterised, 0u) << "a later start rasterises nothing";
  EXPECT_EQ(later.hits, 4u);
  EXPECT_EQ(differing_pixels(first.image, later.image), 0);

  // Damage every entry a different way: cut short, a flipped pixel, empty, not ours.
  std::sort(entries.begin(), entries.end());
  fs::resize_file(entries[0], fs::file_size(entries[0]) / 2);
  {
    std::fstream f(entries[1], std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(fs::file_size(entries[1]) - 10));
    f.put('\x5a');
  }
  fs::resize_file(entries[2], 0);
  {
    std::ofstream f(entries[3], std::ios::binary | std::ios::trunc);
    f << std::string(5000, 'x');
  }
  const CacheRun mended = draw_with_cache(cache, "cache_mended");
  EXPECT_EQ(mended.rasterised, 4u) << "each damaged entry is made again";
  EXPECT_EQ(differing_pixels(first.image, mended.image), 0);
  int reported = 0;
  for (const auto& l : mended.log)
    reported += l.rfind("art cache: ", 0) == 0 && l.find("made again") != std::string::npos;
  EXPECT_EQ(reported, 4);
  const CacheRun again = draw_with_cache(cache, "cache_again");
  EXPECT_EQ(again.hits, 4u) << "the mended entries are sound";
}

TEST(RenderSpeed, AnUnwritableCacheFolderOnlyCostsTime) {
  const fs::path base = fresh_dir("art_cache_blocked");
  std::ofstream(base / "cache") << "a file where the folder should be";
  const CacheRun run = draw_with_cache(base / "cache", "cache_blocked");
  ASSERT_FALSE(run.image.empty());
  EXPECT_EQ(run.rasterised, 4u);
  const CacheRun working = draw_with_cache(base / "working", "cache_working");
  EXPECT_EQ(differing_pixels(run.image, working.image), 0) << "drawn as with a cache";
  int reported = 0;
  for (const auto& l : run.log) reported += l.rfind("art cache: cannot write", 0) == 0;
  EXPECT_EQ(reported, 1) << "said once, not for every image";
  const CacheRun again = draw_with_cache(base / "cache", "cache_blocked_again");
  EXPECT_EQ(differing_pixels(run.image, again.image), 0);
}

TEST(RenderSpeed, MusicAskedForBeforeItIsMadeStartsWhenItIs) {
  Scene s = Scene::open(600, 800, "music", true);
  ASSERT_TRUE(s.platform);
  if (s.platform->audio_driver() == "off") GTEST_SKIP() << "no audio device, not even the dummy one";
  s.platform->play_sound(SoundId::music_wheel, true);
  EXPECT_TRUE(s.platform->is_playing(SoundId::music_wheel)) << "waiting counts as playing for the game";
  // The frame that asked did not wait for the loop: it is made over the following frames.
  int frames = 0;
  while (!Mix_Playing(static_cast<int>(SoundId::music_wheel)) && frames < 2000) {
    s.game->frame();
    s.platform->wait_for_next_frame();
    ++frames;
  }
  EXPECT_GT(frames, 3);
  EXPECT_TRUE(Mix_Playing(static_cast<int>(SoundId::music_wheel)));
  s.platform->stop_sound(SoundId::music_wheel);
  EXPECT_FALSE(s.platform->is_playing(SoundId::music_wheel));
}

TEST(RenderSpeed, FontsAreFoundThroughFontconfigWhenNoKnownFileIsThere) {
  // No font folder where the known files are looked for: fontconfig's library answers.
  ASSERT_EQ(TTF_Init(), 0);  // the German coverage is checked by opening each face
  const FontFiles fonts = find_font_files({fresh_dir("no_fonts")});
  TTF_Quit();
  ASSERT_TRUE(fonts.complete()) << fonts.error;
  for (const auto& f : fonts.files) {
    EXPECT_TRUE(fs::is_regular_file(f)) << f;
    EXPECT_EQ(f.string().find("no_fonts"), std::string::npos);
  }
}

TEST(SoundMaking, SpreadOverStepsGivesTheSameSamples) {
  for (SoundId id : {SoundId::award, SoundId::music_city}) {
    SoundMaker maker(id, 22050);
    int steps = 0;
    while (maker.step(1)) ++steps;
    EXPECT_GT(steps, 10);
    const Pcm spread = maker.take();
    const Pcm whole = synth_sound(id, 22050);
    EXPECT_EQ(spread.samples, whole.samples);
    EXPECT_EQ(spread.loop, whole.loop);
  }
}

// Entering a new screen lets the last screen's backgrounds go before the new screen's first
// frame makes its own (both together set the peak of memory); smaller images stay, and a
// background drawn again is simply made again, with the same pixels.
TEST(RenderSpeed, ANewScreenLetsTheLastScreensBackgroundsGoAtOnce) {
  Scene s = Scene::open(1080, 1920, "new_screen");
  ASSERT_TRUE(s.platform);
  s.drawer([](Canvas& c) {
    c.sprite_stretched("test_bg", 0, 0, 0, 1440, 2560);
    c.sprite("test_star", 0, 400, 600, 1.5, 1.5);
  });
  const Image before = s.frames(3);
  SdlCanvas& canvas = s.platform->sdl_canvas();
  const std::size_t held = canvas.sprite_textures();
  canvas.release_unused(false);
  EXPECT_EQ(canvas.sprite_textures(), held);  // the periodic release waits for the next frame
  s.platform->release_screen_images();
  EXPECT_EQ(canvas.sprite_textures(), held - 1);  // the background, not the star
  const Image after = s.frames(1);
  EXPECT_EQ(differing_pixels(before, after), 0);
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// Faces are opened per pixel size and closed again when many sizes pass (a text growing in):
// a face opened anew draws the same letters, plain and outlined.
TEST(RenderSpeed, FacesClosedAfterManySizesDrawTheSameWhenOpenedAgain) {
  Scene s = Scene::open(600, 800, "faces_again");
  ASSERT_TRUE(s.platform);
  double scale = 1;
  s.drawer([&](Canvas& c) {
    TextStyle plain;
    plain.scale = scale;
    c.text("Grüße 1234", 100, 200, plain);
    TextStyle outlined = plain;
    outlined.font = Font::value;
    outlined.effect = TextEffect::outline;
    outlined.effect_size = 4;
    c.text("Ärger 5678", 100, 600, outlined);
  });
  const Image first = s.frames(1);
  SdlCanvas& canvas = s.platform->sdl_canvas();
  for (int i = 1; i <= 30; ++i) {
    scale = 1 + i * 0.07;
    s.frames(1);
  }
  scale = 1;
  canvas.release_all();  // the texts' rasters go: drawn again from their faces
  EXPECT_EQ(differing_pixels(first, s.frames(1)), 0);
}

}  // namespace
}  // namespace wt::test
