// The same game reads the same shipped data on both platforms: plain files under the headless
// platform, SDL's file streams under the windowed one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/headless_platform.h"
#include "render/render_fixture.h"
#include "support/test_dir.h"

namespace fs = std::filesystem;

namespace wt::test {
namespace {

// The same game on both platforms reads the same shipped data: sprites, texts, settings.
TEST(ShippedGame, BothPlatformsGiveTheGameTheSameData) {
  const fs::path dir = fresh_test_dir("both_platforms");
  HeadlessOptions h;
  h.save_dir = dir / "headless";
  HeadlessPlatform headless(h);
  auto on_headless = make_game(headless);
  on_headless->start(Screen::startup);
  on_headless->frame();

  Scene s = Scene::open(1080, 1920, "both_platforms", false, [&](SdlOptions& o) {
    o.art_dir.clear();  // the bundle's own art
    o.options.save_dir = dir / "sdl";
  });
  ASSERT_TRUE(s.platform);
  s.game.reset();
  auto on_sdl = make_game(*s.platform);
  on_sdl->start(Screen::startup);
  on_sdl->frame();

  EXPECT_GT(on_sdl->sprites.all().size(), 30u);
  EXPECT_EQ(on_sdl->sprites.all().size(), on_headless->sprites.all().size());
  EXPECT_GT(on_sdl->state.texts.size(), 50u);
  EXPECT_EQ(on_sdl->state.texts, on_headless->state.texts);
  EXPECT_EQ(on_sdl->settings.ini.serialize(), on_headless->settings.ini.serialize());
  EXPECT_FALSE(on_sdl->settings.get("storage", "store_key").empty());
}

}  // namespace
}  // namespace wt::test
