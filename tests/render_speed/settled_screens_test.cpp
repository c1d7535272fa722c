// The game's own screens at rest make no texture: on a GPU each one is an upload. Once a
// screen's animations have shown every size they pass through (the walkers' poses, the pulses
// of its plates and figures), 600 more frames of the city, of a building's panel over it and
// of the wheel screen create none. None of these shows a text whose words change while it
// rests; one that did could make a texture for each new text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/app.h"
#include "city/building.h"
#include "city/detail_panel.h"
#include "city/tutorial_panel.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

TEST(SettledScreens, MakeNoTexturesOnTheCityAPanelAndTheWheelScreen) {
  Scene s = Scene::open(1080, 1920, "settled_screens");
  ASSERT_TRUE(s.platform);
  s.game = make_game(*s.platform);  // the whole game, from its start
  Game& game = *s.game;
  game.start(Screen::startup);
  for (int i = 0; i < 600 && game.screen() != Screen::city; ++i) game.frame();
  ASSERT_EQ(game.screen(), Screen::city);
  const SdlCanvas& canvas = s.platform->sdl_canvas();
  auto settled = [&](const std::string& what) {
    for (int i = 0; i < 900; ++i) game.frame();  // every pose and size seen
    const std::uint64_t made = canvas.textures_made();
    for (int i = 0; i < 600; ++i) game.frame();
    EXPECT_EQ(canvas.textures_made() - made, 0u)
        << "textures made in 600 settled frames of " << what << " on " << renderer_asked();
  };
  for (tutorial_panel* t : game.room.all<tutorial_panel>()) t->destroy();
  settled("the city");
  ASSERT_FALSE(game.state.city_buildings.empty());
  game.room.get<building>(game.state.city_buildings[0])->on_tap();
  for (int i = 0; i < 5; ++i) game.frame();
  ASSERT_NE(game.room.find<detail_panel>(), nullptr);
  settled("a building's panel");
  game.goto_screen(Screen::wheel);
  for (int i = 0; i < 5 && game.screen() != Screen::wheel; ++i) game.frame();
  ASSERT_EQ(game.screen(), Screen::wheel);
  settled("the wheel screen");
}

}  // namespace
}  // namespace wt::test
