// The fonts come from the build's bundle, read through the shipped data as a phone reads them;
// the system's fonts are only the desktop's fallback for faces the bundle lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "render/render_fixture.h"
#include "support/test_dir.h"

namespace fs = std::filesystem;

namespace wt::test {
namespace {

// Counts pixels whose red, green and blue are all above 200, in rows from top up to but not
// including bottom. The rows are clamped to the image, so a band that reaches past an edge is cut
// short, and one wholly outside gives 0.
int bright_pixels(const Image& img, int top, int bottom) {
  int n = 0;
  for (int y = std::max(0, top); y < std::min(img.height, bottom); ++y)
    for (int x = 0; x < img.width; ++x)
      if (const Color c = img.at(x, y); c.r > 200 && c.g > 200 && c.b > 200) ++n;
  return n;
}

TEST(BundledFonts, EveryFaceComesFromTheBundleAndDrawsGermanText) {
  Scene s = Scene::open(540, 960, "bundled_fonts");
  ASSERT_TRUE(s.platform);
  const FontFiles& fonts = s.platform->sdl_canvas().fonts();
  for (std::size_t f = 0; f < 4; ++f) {
    // A face found in the bundle has its bundle-relative name in shipped and nothing in files; the
    // fallback test below expects the reverse.
    EXPECT_TRUE(fonts.shipped[f].starts_with("fonts/")) << "face " << f << ": " << fonts.shipped[f];
    EXPECT_TRUE(fonts.files[f].empty()) << "face " << f << " was looked up among the system's fonts";
  }
  s.drawer([](Canvas& c) {
    for (int f = 0; f < 4; ++f) {
      TextStyle st;
      st.font = static_cast<Font>(f);
      st.color = white;
      // The baseline step of 500 gives each face its own height: 300, 800, 1300 and 1800.
      c.text("ÄÖÜ äöüß €", 720, 300 + 500.0 * f, st);
    }
  });
  const Image img = s.frames(2, "bundled_fonts.png");
  ASSERT_FALSE(img.empty());
  const auto& cv = s.platform->sdl_canvas();
  for (int f = 0; f < 4; ++f) {
    // The band reaches 200 canvas units either side of the text's y, then is converted to pixels.
    // Face 1 gets 600 to 1000 and face 2 gets 1100 to 1500, so no face can pass on a neighbour's
    // pixels.
    const int top = static_cast<int>(cv.to_px_y(300 + 500.0 * f - 200)),
              bottom = static_cast<int>(cv.to_px_y(300 + 500.0 * f + 200));
    EXPECT_GT(bright_pixels(img, top, bottom), 150) << "face " << f << " drew no text";
  }
}

TEST(BundledFonts, ABundleWithoutFontsFallsBackToTheSystemsFonts) {
  const fs::path bundle = fresh_test_dir("fontless") / "assets";
  // Works on a copy, because the next step deletes the fonts folder and the other tests read the
  // real bundle.
  fs::copy(default_asset_dir(), bundle, fs::copy_options::recursive);
  fs::remove_all(bundle / "fonts");
  Scene s = Scene::open(540, 960, "fontless", false, [&](SdlOptions& o) { o.asset_dir = bundle; });
  ASSERT_TRUE(s.platform);
  const FontFiles& fonts = s.platform->sdl_canvas().fonts();
  EXPECT_TRUE(s.platform->sdl_canvas().fonts_ok()) << fonts.error;
  for (std::size_t f = 0; f < 4; ++f) {
    EXPECT_TRUE(fonts.shipped[f].empty()) << f;
    EXPECT_FALSE(fonts.files[f].empty()) << f;
  }
}

// The game itself with the desktop's font configuration emptied: fontconfig knows no font, and
// every face still comes from the bundle.
TEST(BundledFonts, TheGameStartsWithTheSystemsFontsHidden) {
  const fs::path dir = fresh_test_dir("no_fontconfig");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(dir / "empty.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const fs::path shot = dir / "city.png", log = dir / "run.log";
  // The variable is set for the child process only. Stdout and stderr both go to the log, which
  // the checks below search.
  const std::string cmd = "FONTCONFIG_FILE='" + (dir / "empty.conf").string() + "' '" + binary().string() +
                          "' --frames 20 --display 540x960 --save-dir '" + (dir / "save").string() +
                          "' --screenshot '" + shot.string() + "' > '" + log.string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(log).value_or("");
  const std::string out = read_file(log).value_or("");
  EXPECT_NE(out.find("font: 4 of 4 faces from the bundle"), std::string::npos) << out;
  EXPECT_EQ(out.find("no installed font"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_regular_file(shot));
}

}  // namespace
}  // namespace wt::test
