// The word data's two costs that a player can feel: building all twelve theme stores from the
// shipped word files on a first start (budget 50 ms), and drawing one round's word (budget 1 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "app/app.h"
#include "core/game_settings.h"
#include "words/word_select.h"
#include "words/word_stores.h"

namespace wt {
namespace {

struct BenchGame {
  std::filesystem::path save;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  explicit BenchGame(const std::string& language) {
    save = std::filesystem::temp_directory_path() / ("wt_bench_words_" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    HeadlessOptions o;
    o.language = language;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(*platform, load_settings(default_asset_dir() / "settings.ini"));
    game->room.create<game_settings>(0, 0);
  }
  ~BenchGame() {
    game.reset();
    std::filesystem::remove_all(save);
  }
};

void BM_GenerateAllStores(benchmark::State& state) {
  BenchGame b("de");
  for (auto _ : state) build_theme_stores(*b.game);
  std::size_t entries = 0;
  for (int type = 0; type < 12; ++type)
    if (auto store = load_theme_store(*b.game, type)) entries += store->size();
  if (entries == 0) state.SkipWithError("no shipped word files");
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_GenerateAllStores)->Unit(benchmark::kMillisecond);

// One pick of the largest theme (Restaurant) on each device language; the list refills now
// and then, as in play.
void BM_PickSearchWord(benchmark::State& state) {
  BenchGame b(state.range(0) ? "de" : "en");
  build_theme_stores(*b.game);
  b.game->settings_object().round_building_type = 2;
  std::size_t empty = 0;
  for (auto _ : state) {
    const std::string text = pick_round_word(*b.game);
    empty += text.empty();
    b.platform->log_lines.clear();
    benchmark::DoNotOptimize(text);
  }
  if (empty) state.SkipWithError("a pick found no word");
}
BENCHMARK(BM_PickSearchWord)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
