// The save file's cost: save_player (a commit: journal, the file and its good copy) and
// load_player (read, twenty-eight checks and the two stores), on a real folder of the machine;
// a collected payout's commit of two files beside the two bare atomic writes it replaces.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"
#include "core/game_state.h"
#include "engine/files.h"
#include "storage/save_file.h"

namespace wt {
namespace {

// Times saving and loading on a real temporary folder. Each benchmark builds its own SaveBench,
// which sets up a headless game and runs load_or_create_save before the timed loop starts, so
// setup stays out of the figures. The loops then work on that game's state and save files, and the
// destructor removes the folder.
struct SaveBench {
  std::filesystem::path dir;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  SaveBench() {
    std::random_device rd;
    // The random suffix keeps runs from sharing a folder, as each one deletes its own at the end.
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
    // The game goes first, while its platform and save folder still exist.
    game.reset();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_save_player(benchmark::State& state) {
  SaveBench b;
  double n = 0;
  for (auto _ : state) {
    // The amount grows with each pass (10, 20, 30), so no two saves hold the same value.
    b.game->state.building_money = n += 10;
    benchmark::DoNotOptimize(save_player(*b.game));
  }
}
BENCHMARK(BM_save_player)->Unit(benchmark::kMicrosecond);

void BM_payout_commit(benchmark::State& state) {
  SaveBench b;
  double n = 0;
  for (auto _ : state) {
    b.game->state.wheel_money = n += 10;
    benchmark::DoNotOptimize(SaveAction(*b.game, "payout").player().payout_stamp(0).commit());
  }
}
BENCHMARK(BM_payout_commit)->Unit(benchmark::kMicrosecond);

void BM_two_bare_atomic_writes(benchmark::State& state) {
  SaveBench b;
  // Both texts are read once, before the loop, so that only the writes are timed; each file must
  // already exist here.
  const auto save = read_file(b.game->files.save("player_data.ini")).value();
  const auto stamps = read_file(b.game->files.save("build_data.ini")).value();
  for (auto _ : state) {
    benchmark::DoNotOptimize(write_file_atomic(b.game->files.save("player_data.ini"), save));
    benchmark::DoNotOptimize(write_file_atomic(b.game->files.save("build_data.ini"), stamps));
  }
}
BENCHMARK(BM_two_bare_atomic_writes)->Unit(benchmark::kMicrosecond);

void BM_load_player(benchmark::State& state) {
  SaveBench b;
  for (auto _ : state) {
    load_player(*b.game);
    benchmark::DoNotOptimize(b.game->state.building_money);
  }
  // Searched after the loop to keep it untimed; a logged reset marks the run as failed.
  if (b.platform->log_contains("reset")) state.SkipWithError("the load reset the save");
}
BENCHMARK(BM_load_player)->Unit(benchmark::kMicrosecond);

void BM_check_value(benchmark::State& state) {
  SaveBench b;
  const CheckWords w = check_words(*b.game);
  double v = 0;
  // The words are fetched once above; v runs 1, 2, 3, so each check has a new input.
  for (auto _ : state) benchmark::DoNotOptimize(check_value(w, v += 1, w.wheel_money));
}
BENCHMARK(BM_check_value);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
