// The save file's cost: save_player (rewrite, flush to disk and rename) and load_player (read,
// twenty-eight checks and the two stores), on a real folder of the machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"
#include "core/game_state.h"
#include "storage/save_file.h"

namespace wt {
namespace {

// Times saving, loading and computing one check value, with the save in a real temporary folder.
// Each benchmark builds its own SaveBench, which sets new player values and runs
// load_or_create_save before timing starts, so load_player needs no save_player call first. The
// destructor deletes the folder.
struct SaveBench {
  std::filesystem::path dir;
  std::unique_ptr<HeadlessPlatform> platform;
  // Built from *platform, so it must be declared after it and destroyed before it.
  std::unique_ptr<Game> game;
  SaveBench() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("wt_bench_storage_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = dir;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    set_new_player_values(game->state);
    load_or_create_save(*game);
  }
  ~SaveBench() {
    game.reset();
    std::error_code ec;
    // With ec a failed delete is ignored instead of throwing out of the destructor.
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_save_player(benchmark::State& state) {
  SaveBench b;
  double n = 0;
  for (auto _ : state) {
    // Money goes 10, 20, 30, so each save differs from the one before.
    b.game->state.building_money = n += 10;
    benchmark::DoNotOptimize(save_player(*b.game));
  }
}
BENCHMARK(BM_save_player)->Unit(benchmark::kMicrosecond);

void BM_load_player(benchmark::State& state) {
  SaveBench b;
  for (auto _ : state) {
    load_player(*b.game);
    benchmark::DoNotOptimize(b.game->state.building_money);
  }
  // Searched once after the loop, which keeps the log search out of the measured time.
  if (b.platform->log_contains("reset")) state.SkipWithError("the load reset the save");
}
BENCHMARK(BM_load_player)->Unit(benchmark::kMicrosecond);

void BM_check_value(benchmark::State& state) {
  SaveBench b;
  const CheckWords w = check_words(*b.game);
  double v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(check_value(w, v += 1, w.wheel_money));
}
BENCHMARK(BM_check_value);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
