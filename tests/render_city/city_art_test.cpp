// Every city sprite through the real SVG rasteriser: each one draws something, and a contact
// sheet of all of them lands in render-shots/ for a look.
#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace wt::test {
namespace {

TEST(CityArt, EverySpriteOfTheManifestDraws) {
  Scene s = Scene::open(720, 1280, "city_art");
  ASSERT_TRUE(s.platform);
  std::vector<const SpriteInfo*> list;
  for (const auto& [name, info] : s.game->sprites.all())
    if (info.file.starts_with("city/") && name != "city_bg" && name != "city_street") list.push_back(&info);
  ASSERT_GE(list.size(), 20u);
  const double cell = 300;
  auto place = [&](std::size_t i, double& cx, double& cy) {
    cx = 160 + (i % 4) * 370.0;
    cy = 170 + (i / 4) * cell;
  };
  s.drawer([&](Canvas& c) {
    c.rect(0, 0, 1440, s.game->room_height, Color{120, 190, 100}, 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
      double cx, cy;
      place(i, cx, cy);
      const SpriteInfo& info = *list[i];
      const double fit = std::min({1.0, 340 / info.width, 270 / info.height});
      // Draw so the image's middle lands on the cell's middle.
      c.sprite(info.name, info.frames - 1, cx - (info.width / 2 - info.origin_x) * fit,
               cy - (info.height / 2 - info.origin_y) * fit, fit, fit);
    }
  });
  const Image img = s.frames(2, "city_sprites.png");
  ASSERT_FALSE(img.empty());
  for (std::size_t i = 0; i < list.size(); ++i) {
    double cx, cy;
    place(i, cx, cy);
    int differing = 0;
    for (int dy = -60; dy <= 60; dy += 10)
      for (int dx = -60; dx <= 60; dx += 10)
        if (!near(s.at(img, cx + dx, cy + dy), Color{120, 190, 100}, 4)) ++differing;
    EXPECT_GT(differing, 10) << list[i]->name << " (" << list[i]->file << ") draws nothing";
  }
}

}  // namespace
}  // namespace wt::test
