// Frame cost of the wheel screen with the won result panel and the celebration in full flight
// (balloons rising, confetti falling, the shine turning), then after the balloons (a sparkle
// burst every 5 frames), on the software renderer offscreen at a phone's and a tablet's full
// resolution; beside them the same wheel screen without the result.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_device.h"
#include "platform/headless/folder_data.h"
#include "app/app.h"
#include "app/wheel_screen.h"
#include "board/board_layout.h"
#include "core/game_settings.h"
#include "core/layout.h"
#include "core/texts.h"
#include "platform/sdl/sdl_platform.h"
#include "round/celebration.h"
#include "round/round_end.h"
#include "words/word_stores.h"

namespace {

using namespace wt;

struct Scene {
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Game> game;
};

Scene open_scene(int w, int h) {
  SdlOptions o = offscreen_device(w, h);
  o.options.save_dir = std::filesystem::temp_directory_path() / ("wheeltown-bench-round-" + std::to_string(w));
  std::filesystem::create_directories(o.options.save_dir);
  o.art_dir = default_asset_dir() / "art";
  o.paced = false;
  o.audio = false;
  std::string error;
  Scene s;
  s.platform = make_sdl_platform(o, error);
  if (!s.platform) {
    std::fprintf(stderr, "bench_round: %s\n", error.c_str());
    return s;
  }
  s.game = std::make_unique<Game>(*s.platform, load_settings(default_asset_dir() / "settings.ini"));
  Game& g = *s.game;
  g.room_width = 1440;
  g.room_height = 1440.0 * h / w;
  s.platform->set_logical_size(g.room_width, g.room_height);
  load_texts(g.state, FolderData({}, default_asset_dir() / "data"));
  g.room.create<game_settings>(0, 0).round_building_type = 1;
  build_theme_stores(g);
  compute_layout(g);
  g.set_screen_starter([](Game& game, Screen screen) {
    if (screen == Screen::wheel) game.room.create<wheel_screen_controller>(0, 0);
  });
  g.start(Screen::wheel);
  lay_out_word(g, "Die kleine Raupe Nimmersatt");
  return s;
}

enum class Phase { none, celebration, sparkles };

void run(benchmark::State& state, Phase phase) {
  const bool result = phase != Phase::none;
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Scene s = open_scene(w, h);
  if (!s.platform) {
    state.SkipWithError("no SDL platform");
    return;
  }
  Game& g = *s.game;
  for (int i = 0; i < 300; ++i) g.frame();  // the board has popped in and settled
  if (result) {
    g.state.round_money = 1200;
    g.state.moves_left = 3;
    if (phase == Phase::celebration) create_celebration(g);
    answer_judged(g, true);
    for (int i = 0; i < 120; ++i) g.frame();  // balloons and confetti are on screen
  }
  std::size_t instances = 0;
  for (auto _ : state) {
    g.frame();
    instances = g.room.size();
    // Keep the celebration in flight for every measured frame.
    if (phase == Phase::celebration && !g.room.exists<balloon>()) create_celebration(g);
  }
  state.counters["instances"] = static_cast<double>(instances);
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}

void BM_wheel_screen(benchmark::State& state) { run(state, Phase::none); }
void BM_result_with_celebration(benchmark::State& state) { run(state, Phase::celebration); }
void BM_result_with_sparkles(benchmark::State& state) { run(state, Phase::sparkles); }

BENCHMARK(BM_wheel_screen)->Args({1080, 1920})->Args({1536, 2048})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_result_with_celebration)
    ->Args({1080, 1920})
    ->Args({1536, 2048})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_result_with_sparkles)->Args({1080, 1920})->Args({1536, 2048})->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
