// Art named ahead is made in bands between frames into the disk cache, at the size its draw
// will ask for, so that draw reads it back instead of rasterising it; what it draws looks as
// if it had been made in the frame. An image drawn before it is made, a cache folder that
// cannot be written and a game that ends mid-image leave nothing half made behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/start_button.h"
#include "app/start_screen.h"
#include "platform/sdl/raster_cache.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> files_in(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == extension) out.push_back(e.path());
  return out;
}

// How far two frames are apart: the share of pixels with a channel off by more than 24, and
// the mean difference of a channel.
struct Apart {
  double far_share = 1, mean = 255;
};
Apart apart(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return {};
  long far = 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
      const int d =
          std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) - static_cast<int>((b.pixels[i] >> shift) & 0xFF));
      worst = std::max(worst, d);
      sum += d;
    }
    far += worst > 24;
  }
  const double n = static_cast<double>(a.pixels.size());
  return {static_cast<double>(far) / n, sum / (3 * n)};
}

TEST(ArtAhead, MadeAheadTheDrawReadsItBackAndLooksTheSame) {
  const struct {
    const char* what;
    int w, h;
    std::function<void(Canvas&)> draw;
    bool banded;  // large enough to take several pauses
  } cases[] = {
      {"a background stretched out of its aspect on a tablet", 1536, 2048,
       [](Canvas& c) { c.sprite_stretched("wheel_bg", 0, 0, 0, 1440, 1920); }, true},
      {"the wheel's face drawn doubled", 1080, 1920, [](Canvas& c) { c.sprite("wheel_face", 0, 720, 1100, 2, 2); },
       true},
      {"the board wall at its own size", 600, 800, [](Canvas& c) { c.sprite("board_wall", 0, 720, 300); }, true},
      {"a walker's leg, made whole at once", 1080, 1920, [](Canvas& c) { c.sprite("chipmunk_leg", 1, 700, 700, 3, 3); },
       false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Made in the frame, as without naming ahead.
    Scene made_in_frame = Scene::open(k.w, k.h, "ahead_ref");
    ASSERT_TRUE(made_in_frame.platform);
    made_in_frame.drawer(k.draw);
    const std::uint64_t before_ref = made_in_frame.platform->sdl_canvas().rasterised();
    const Image reference = made_in_frame.frames(1);
    ASSERT_EQ(made_in_frame.platform->sdl_canvas().rasterised(), before_ref + 1);

    Scene s = Scene::open(k.w, k.h, "ahead");
    ASSERT_TRUE(s.platform);
    SdlCanvas& canvas = s.platform->sdl_canvas();
    const fs::path cache = canvas.raster_cache()->dir();
    test_drawer& d = s.drawer([&](Canvas& c) {
      PreparingCanvas ahead(c);
      k.draw(ahead);
    });
    s.frames(2);  // named twice: queued once
    int pauses = 0;
    while (canvas.make_art_ahead(3.0) && pauses < 100000) ++pauses;
    ASSERT_FALSE(canvas.art_ahead_waiting());
    EXPECT_EQ(pauses > 3, k.banded) << pauses << " pauses";
    EXPECT_EQ(files_in(cache, ".raster").size(), 1u);
    EXPECT_TRUE(files_in(cache, ".tmp").empty());

    d.draw = k.draw;
    const std::uint64_t before = canvas.rasterised(), hits = canvas.raster_cache()->hits();
    const Image drawn = s.frames(1);
    EXPECT_EQ(canvas.rasterised(), before) << "read back, not rasterised";
    EXPECT_EQ(canvas.raster_cache()->hits(), hits + 1);
    const Apart a = apart(drawn, reference);
    EXPECT_LT(a.far_share, 0.002);
    EXPECT_LT(a.mean, 0.15);
  }
}

TEST(ArtAhead, AnImageDrawnBeforeItIsMadeIsMadeOnceAndWhole) {
  Scene s = Scene::open(1080, 1920, "ahead_early");
  ASSERT_TRUE(s.platform);
  SdlCanvas& canvas = s.platform->sdl_canvas();
  const fs::path cache = canvas.raster_cache()->dir();
  auto draw = [](Canvas& c) { c.sprite_stretched("wheel_bg", 0, 0, 0, 1440, 2560); };
  test_drawer& d = s.drawer([&](Canvas& c) {
    PreparingCanvas ahead(c);
    draw(ahead);
  });
  s.frames(1);
  canvas.make_art_ahead(0.5);  // a band or two
  ASSERT_TRUE(canvas.art_ahead_waiting());
  EXPECT_EQ(files_in(cache, ".tmp").size(), 1u);
  d.draw = draw;
  const std::uint64_t before = canvas.rasterised();
  const Image first = s.frames(1);
  EXPECT_EQ(canvas.rasterised(), before + 1);
  EXPECT_FALSE(canvas.art_ahead_waiting()) << "the half-made image is dropped";
  EXPECT_TRUE(files_in(cache, ".tmp").empty());
  canvas.flush_raster_cache();
  ASSERT_EQ(files_in(cache, ".raster").size(), 1u);

  // The entry is the one made in the frame, and sound.
  Scene later = Scene::open(1080, 1920, "ahead_early_later", false, [&](SdlOptions& o) { o.art_cache = cache; });
  ASSERT_TRUE(later.platform);
  later.drawer(draw);
  const Image again = later.frames(1);
  EXPECT_EQ(later.platform->sdl_canvas().rasterised(), 0u);
  EXPECT_EQ(differing_pixels(first, again), 0);
}

TEST(ArtAhead, NothingIsLeftHalfMadeWhenTheGameEndsOrTheFolderIsUnwritable) {
  const fs::path base = fresh_dir("ahead_leftovers");
  auto name_background = [](Canvas& c) {
    PreparingCanvas ahead(c);
    static_cast<Canvas&>(ahead).sprite_stretched("wheel_bg", 0, 0, 0, 1440, 2560);
  };
  {
    Scene s = Scene::open(1080, 1920, "ahead_ends", false, [&](SdlOptions& o) { o.art_cache = base / "cache"; });
    ASSERT_TRUE(s.platform);
    s.drawer(name_background);
    s.frames(1);
    s.platform->sdl_canvas().make_art_ahead(0.5);
    ASSERT_TRUE(s.platform->sdl_canvas().art_ahead_waiting());
    ASSERT_EQ(files_in(base / "cache", ".tmp").size(), 1u);
  }
  EXPECT_TRUE(files_in(base / "cache", ".tmp").empty());
  EXPECT_TRUE(files_in(base / "cache", ".raster").empty());

  std::ofstream(base / "blocked") << "a file where the folder should be";
  Scene s = Scene::open(1080, 1920, "ahead_blocked", false, [&](SdlOptions& o) { o.art_cache = base / "blocked"; });
  ASSERT_TRUE(s.platform);
  s.drawer(name_background);
  s.frames(1);
  EXPECT_FALSE(s.platform->sdl_canvas().make_art_ahead(5)) << "nothing waits for a folder that cannot be written";
  s.drawer([](Canvas& c) { c.sprite("wheel_face", 0, 720, 1100, 2, 2); });
  const Image img = s.frames(1);
  EXPECT_FALSE(img.empty());
  EXPECT_EQ(s.platform->sdl_canvas().rasterised(), 1u) << "drawn all the same";
}

TEST(ArtAhead, TheCityNamesTheWheelScreensArtAtTheSizesItIsDrawn) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Scene s = Scene::open(w, h, "ahead_city_" + std::to_string(w));
    ASSERT_TRUE(s.platform);
    s.game = make_game(*s.platform);  // the whole game this time, from its start
    Game& game = *s.game;
    game.start(Screen::startup);
    SdlCanvas& canvas = s.platform->sdl_canvas();
    // The bound only stops a run that never finishes: under an emulator (scripts/test-arm) on a
    // busy machine the rasterising takes many times the frames it takes here.
    // It runs until nothing named is left to make (on a busy machine a frame's budget makes less).
    bool more = true;
    for (int i = 0; i < 30 || ((more || canvas.art_ahead_waiting()) && i < 4000); ++i) {
      game.frame();
      more = canvas.make_art_ahead(50);
    }
    ASSERT_EQ(game.screen(), Screen::city);
    ASSERT_FALSE(canvas.art_ahead_waiting());
    game.goto_screen(Screen::wheel);
    for (int i = 0; i < 5 && game.screen() != Screen::wheel; ++i) game.frame();
    ASSERT_EQ(game.screen(), Screen::wheel);
    const std::uint64_t before = canvas.rasterised_pixels();
    game.frame();
    // What is left to rasterise is small art (tiles, plates, buttons): under a tenth of the
    // screen, where the screen's backgrounds and wheel alone come to several screens.
    EXPECT_LT(canvas.rasterised_pixels() - before, static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) / 10);
  }
}

// A first start with pauses between frames (paced play): the start screen shows its plain
// colour, its button hidden, while its art and the city's are made ahead; then neither its
// first full frame nor the city's after it rasterises more than small art. A later start finds
// the art made and waits only while it reads the city's back into memory: the tap may come the
// moment the button shows (or seconds later), and the city's first frame then reads no large
// image back.
TEST(ArtAhead, AStartWaitsOnTheStartScreenForItsArtAndTheCitys) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::uint64_t small = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) / 10;
    std::filesystem::path folder;
    for (const bool later : {false, true}) {
      SCOPED_TRACE(later ? "a later start" : "a first start");
      Scene s = Scene::open(w, h, "ahead_start_" + std::to_string(w), false, [&](SdlOptions& o) {
        if (!later) return;
        o.options.save_dir = folder;
        o.art_cache = folder / "art-cache";
      });
      ASSERT_TRUE(s.platform);
      if (!later) folder = s.platform->save_dir();
      SdlCanvas& canvas = s.platform->sdl_canvas();
      canvas.set_idle_pauses(true);
      s.game = make_game(*s.platform);
      Game& game = *s.game;
      game.start(Screen::startup);
      for (int i = 0; i < 3; ++i) game.frame();
      ASSERT_EQ(game.screen(), Screen::city);
      const start_button* button = game.room.find<start_button>();
      ASSERT_TRUE(button);
      ASSERT_TRUE(canvas.art_ahead_waiting());
      EXPECT_FALSE(button->visible);
      EXPECT_EQ(canvas.rasterised(), 0u) << "the waiting frames draw no image";
      int frames = 0;
      // A paced frame's pause; under the emulator of a cross build the same work takes many
      // times as long, so its pauses are as much longer.
#if defined(WT_EMULATED_TESTS)
      constexpr double pause_ms = 16 * 25;
#else
      constexpr double pause_ms = 16;
#endif
      while (!button->visible && frames < start_screen::art_wait_max) {
        canvas.make_art_ahead(pause_ms);
        game.frame();
        ++frames;
      }
      ASSERT_TRUE(button->visible) << "still waiting after " << frames << " frames";
      EXPECT_FALSE(canvas.art_ahead_waiting());
      std::uint64_t before = canvas.rasterised_pixels(), read_before = canvas.read_back_pixels();
      game.frame();
      EXPECT_LT(canvas.rasterised_pixels() - before, small) << "the start screen's first full frame";
      // A player looks at it for a few seconds: its own sweeps of unused images keep what it holds.
      for (int i = 0; i < 2 * start_screen::release_interval; ++i) game.frame();
      game.room.find<start_button>()->on_tap();
      game.frame();  // the start screen goes
      before = canvas.rasterised_pixels();
      game.frame();
      EXPECT_LT(canvas.rasterised_pixels() - before, small) << "the city's first frame";
      EXPECT_LT(canvas.read_back_pixels() - read_before, small) << "read back since the button showed";
      EXPECT_GT(canvas.raster_cache()->hits(), 10u);
    }
  }
}

TEST(ContentHash, PiecesHashAsTheWhole) {
  std::vector<unsigned char> bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
  const std::uint64_t whole = content_hash(bytes.data(), bytes.size());
  for (const std::vector<std::size_t>& pieces : std::vector<std::vector<std::size_t>>{
           {1000}, {1, 999}, {31, 1, 968}, {32, 32, 936}, {33, 0, 5, 962}, {999, 1}, {7, 7, 7, 979}}) {
    ContentHash h;
    std::size_t at = 0;
    for (std::size_t n : pieces) {
      h.add(bytes.data() + at, n);
      at += n;
    }
    EXPECT_EQ(h.digest(), whole) << pieces.size() << " pieces, the first " << pieces[0];
  }
  EXPECT_NE(content_hash(bytes.data(), 999), whole);
}

// The cache stays under its cap after every entry put in place, not only at a run's first
// write: the oldest entries go first, and the sizes held for an art are known for its growth.
TEST(RasterCache, StaysUnderItsCapAtEveryStoreAndKnowsTheSizesItHolds) {
  const fs::path dir = fresh_dir("raster_cache_cap") / "art";
  std::vector<std::string> lines;
  RasterCache cache(dir, [&](std::string_view l) { lines.emplace_back(l); });
  const std::uintmax_t cap = 3u << 20;  // about four entries of 600 x 300
  cache.set_cap(cap);
  auto store = [&](std::uint64_t art, int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    SDL_FillRect(s.get(), nullptr, static_cast<Uint32>(art));
    cache.store(art, w, h, false, s.get());
    cache.flush();
  };
  auto on_disk = [&] {
    std::uintmax_t n = 0;
    for (const fs::path& p : files_in(dir, ".raster")) n += fs::file_size(p);
    return n;
  };
  for (std::uint64_t art = 1; art <= 12; ++art) {
    store(art, 600, 300);
    EXPECT_LE(cache.bytes_held(), cap) << "after entry " << art;
    EXPECT_LE(on_disk(), cap) << "after entry " << art;
    EXPECT_EQ(on_disk(), cache.bytes_held());
    SurfacePtr newest(cache.load(art, 600, 300, false));
    EXPECT_TRUE(newest) << "the entry just written stays";
  }
  SurfacePtr oldest(cache.load(1, 600, 300, false));
  EXPECT_FALSE(oldest) << "the oldest went first";

  // Sizes of one art: the smallest held at or above a width, for a growing image.
  for (int w : {100, 160, 250}) store(77, w, w);
  EXPECT_EQ(cache.width_at_least(77, 90), 100);
  EXPECT_EQ(cache.width_at_least(77, 101), 160);
  EXPECT_EQ(cache.width_at_least(77, 250), 250);
  EXPECT_EQ(cache.width_at_least(77, 251), 0);
  EXPECT_EQ(cache.width_at_least(78, 10), 0) << "another art";
  // A later run finds them by looking at the folder.
  RasterCache again(dir, [](std::string_view) {});
  EXPECT_EQ(again.width_at_least(77, 120), 160);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// Paced, a large image is not rasterised whole within a frame when it can be made between
// frames: its first draw gets a quick half-size raster, a new size of it is drawn scaled from
// what it holds, and once made ahead the exact one is read back and looks as if drawn at once.
TEST(ArtAhead, ALargeImageFirstDrawnOrGrownIsMadeBetweenFrames) {
  auto draw_face = [](Scene& s, const double& scale) {
    s.drawer([&scale](Canvas& c) { c.sprite("wheel_face", 0, 720, 1300, scale, scale); });
  };
  double scale = 2;
  Scene s = Scene::open(1080, 1920, "soon");
  ASSERT_TRUE(s.platform);
  SdlCanvas& canvas = s.platform->sdl_canvas();
  canvas.set_idle_pauses(true);
  draw_face(s, scale);
  s.frames(1);
  const double full = std::pow(660 * scale * canvas.pixels_per_unit(), 2);  // the face is 660 units wide
  EXPECT_LT(static_cast<double>(canvas.rasterised_pixels()), full / 3) << "a quick stand-in only";
  auto settle = [&] {
    for (int i = 0; i < 40; ++i) {
      s.frames(1);
      canvas.make_art_ahead(1000);
    }
  };
  settle();
  const std::uint64_t within_frames = canvas.rasterised_pixels();
  scale = 2.3;  // grown
  s.frames(1);
  EXPECT_EQ(canvas.rasterised_pixels(), within_frames) << "the new size is made between frames";
  settle();
  EXPECT_EQ(canvas.rasterised_pixels(), within_frames);
  const Image paced = s.frames(1);

  Scene plain = Scene::open(1080, 1920, "soon_plain");  // unpaced: made at once
  ASSERT_TRUE(plain.platform);
  draw_face(plain, scale);
  const Image at_once = plain.frames(10);
  // Made in bands, the rasteriser's antialiasing may differ along band edges.
  const long differing = differing_pixels(paced, at_once);
  EXPECT_GE(differing, 0);
  EXPECT_LT(static_cast<double>(differing), full * 0.002);
}

}  // namespace
}  // namespace wt::test
