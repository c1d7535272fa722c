// What the start screen, the pause popup and the walking characters cost a frame: the whole
// game on the software renderer at a phone's 1080 x 1920 (offscreen), each scene measured
// after a warm-up that rasterises its art, and the characters' logic alone on the headless
// platform.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_device.h"
#include "app/app.h"
#include "app/pause_popup.h"
#include "app/start_button.h"
#include "city/tutorial_panel.h"
#include "city/walker.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using namespace wt;

enum Scene { start_screen_scene = 0, city_without_walkers = 1, city_with_walkers = 2, pause_popup_scene = 3 };

std::filesystem::path fresh_save(const char* name) {
  auto d = std::filesystem::temp_directory_path() / (std::string("wheeltown-bench-") + name);
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// Taps the start screen and the tutorial away at once, as the player would.
void into_city(Game& g) {
  if (auto* b = g.room.find<start_button>()) b->on_tap();
  if (auto* t = g.room.find<tutorial_panel>()) t->on_tap();
}

void BM_scene_frame(benchmark::State& state) {
  SdlOptions o = offscreen_device(1080, 1920);
  o.options.save_dir = fresh_save("city-life");
  o.options.seed = 3;
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  std::string error;
  auto p = make_sdl_platform(o, error);
  if (!p) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto game = make_game(*p);
  game->start(Screen::startup);
  const auto scene = static_cast<Scene>(state.range(0));
  for (int i = 0; i < 3; ++i) game->frame();
  if (scene != start_screen_scene) into_city(*game);
  for (int i = 0; i < 8; ++i) game->frame();  // the streets spawn their characters
  if (scene == city_without_walkers)
    for (walker* w : game->room.all<walker>()) w->destroy();
  if (scene == pause_popup_scene) {
    const double w = game->room_width, h = game->room_height;
    game->room.create<pause_popup>(w / 2, -1.5 * h);
  }
  // Warm-up: the art of the scene, each walk pose's turned limbs, the logo's pulse sizes.
  for (int i = 0; i < 300; ++i) game->frame();
  for (auto _ : state) game->frame();
  state.counters["walkers"] = static_cast<double>(game->room.count<walker>());
  state.counters["sprite_textures"] = static_cast<double>(p->sdl_canvas().sprite_textures());
}

// The characters' logic alone: twelve walkers walking, turning, stopping and throwing coins,
// on the headless platform with drawing off.
void BM_walkers_logic(benchmark::State& state) {
  HeadlessOptions o;
  o.data_dir = default_asset_dir() / "data";
  o.art_dir = default_asset_dir() / "art";
  o.save_dir = fresh_save("walkers-logic");
  HeadlessPlatform p(o);
  auto game = make_game(p);
  game->draw_enabled = false;
  game->start(Screen::startup);
  for (int i = 0; i < 3; ++i) game->frame();
  into_city(*game);
  for (int i = 0; i < 8; ++i) game->frame();
  const int n = static_cast<int>(state.range(0));
  for (int i = static_cast<int>(game->room.count<walker>()); i < n; ++i)
    game->room.create<walker>(100.0 * (i % 14), 700 + 400.0 * (i % 4), static_cast<walker_kind>(i % 6), i % 4 + 1);
  for (auto _ : state) game->frame();
  state.counters["walkers"] = static_cast<double>(game->room.count<walker>());
}

}  // namespace

BENCHMARK(BM_scene_frame)
    ->ArgName("scene")
    ->Arg(start_screen_scene)
    ->Arg(city_without_walkers)
    ->Arg(city_with_walkers)
    ->Arg(pause_popup_scene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_walkers_logic)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
