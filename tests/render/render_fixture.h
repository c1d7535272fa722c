#pragma once
// A real SDL platform on the offscreen driver and software renderer, a Game on it, and small
// drawing objects, so a test can draw a scene and probe the pixels of the frame.
#include <gtest/gtest.h>

#include "support/test_dir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <functional>
#include <memory>
#include <string>

#include "core/game.h"
#include "engine/instance.h"
#include "app/screenshot.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"
#include "app/app.h"

namespace wt::test {

// Draws whatever the test hands it, at its depth.
class test_drawer final : public Instance {
  WT_KIND(test_drawer)
 public:
  std::function<void(Canvas&)> draw;
  void on_draw(Canvas& c) override {
    if (draw) draw(c);
  }
};

// The test binaries sit beside the game's executable.
inline std::filesystem::path binary() {
  if (const char* b = std::getenv("WT_BINARY"); b && *b) return b;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "wheeltown";
}

inline std::filesystem::path source_dir() {
  const char* s = std::getenv("WT_SOURCE_DIR");
  return s && *s ? std::filesystem::path(s) : std::filesystem::path(WT_ASSET_DIR).parent_path();
}

// Screenshots go beside the test binaries, where a developer looks for them.
inline std::filesystem::path shot_dir() {
  auto d = binary().parent_path() / "render-shots";
  std::filesystem::create_directories(d);
  return d;
}

// The folders a test program made, removed when it ends: a scene's save folder holds its own
// art cache, tens of megabytes, and every run would otherwise leave them all behind.
struct FreshDirs {
  std::vector<std::filesystem::path> dirs;
  ~FreshDirs() {
    for (const auto& d : dirs) {
      std::error_code ec;
      std::filesystem::remove_all(d, ec);
    }
  }
};

inline std::filesystem::path fresh_dir(const std::string& name) {
  static FreshDirs made;
  remove_dead_runs_dirs("wt_render_" + name);  // left by a run that crashed
  auto d = std::filesystem::temp_directory_path() / ("wt_render_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  made.dirs.push_back(d);
  return d;
}

struct Scene {
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Game> game;

  // A phone-like display; the logical space is 1440 wide and as tall as the display's shape.
  static Scene open(int w, int h, const std::string& name, bool audio = false,
                    std::function<void(SdlOptions&)> tweak = {}) {
    // No window, no sound card, the renderer the expectations were made with; whoever runs
    // the tests may still choose otherwise through the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlOptions o;
    o.options.display_w = w;
    o.options.display_h = h;
    o.options.os = OsType::android;
    o.options.os_given = true;
    o.options.save_dir = fresh_dir(name);
    o.art_dir = source_dir() / "assets" / "art";
    o.paced = false;
    o.audio = audio;
    o.offscreen = true;
    o.art_cache = o.options.save_dir / "art-cache";  // each scene starts as a first start would
    if (tweak) tweak(o);
    std::string error;
    Scene s;
    s.platform = make_sdl_platform(o, error);
    EXPECT_TRUE(s.platform) << error;
    if (!s.platform) return s;
    s.game = std::make_unique<Game>(*s.platform, load_settings(source_dir() / "assets" / "settings.ini"));
    s.game->room_width = 1440;
    s.game->room_height = 1440.0 * h / w;
    s.platform->set_logical_size(s.game->room_width, s.game->room_height);
    return s;
  }

  test_drawer& drawer(std::function<void(Canvas&)> f, double depth = 0) {
    auto& d = game->room.create<test_drawer>(0, 0);
    d.depth = depth;
    d.draw = std::move(f);
    return d;
  }

  Image frames(int n, const std::string& png = {}) {
    return render_frames(*platform, *game, n, png.empty() ? std::filesystem::path() : shot_dir() / png);
  }

  // Pixel of a logical point.
  Color at(const Image& img, double x, double y) const {
    const auto& c = platform->sdl_canvas();
    return img.at(static_cast<int>(c.to_px_x(x)), static_cast<int>(c.to_px_y(y)));
  }
};

// Pixels whose colour differs between two frames (-1: not the same size).
inline long differing_pixels(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if ((a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF)) ++n;
  return n;
}

// The renderer the test environment asks for (the suite runs once on the software renderer and
// once on OpenGL ES 2).
inline std::string renderer_asked() {
  const char* r = std::getenv("SDL_RENDER_DRIVER");
  return r && *r ? r : "software";
}
// Checks of the software renderer's own shortcuts (saved layers, hidden draws, our blitters)
// mean nothing on a GPU renderer, which has none of them: such a test starts with this.
#define SKIP_UNLESS_SOFTWARE_RENDERER()                                                                             \
  do {                                                                                                              \
    if (::wt::test::renderer_asked() != "software")                                                                 \
      GTEST_SKIP() << "checks a shortcut of the software renderer; this run uses " << ::wt::test::renderer_asked(); \
  } while (false)

inline bool near(Color a, Color b, int tol = 12) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::string str(Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace wt::test
