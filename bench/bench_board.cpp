// The board's costs: laying out a four-row text (56 tiles), and one frame of a full board
// while every letter breathes and a guess keeps three tiles sparkling and flipping.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "round/round_objects.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"

namespace wt {
namespace {

constexpr const char* four_rows = "Alle meine Entchen schwimmen auf dem See";

HeadlessOptions options() {
  HeadlessOptions o;
  o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
  o.save_dir = std::filesystem::temp_directory_path();
  return o;
}

void BM_LayOutFourRows(benchmark::State& state) {
  HeadlessPlatform p(options());
  Game g(p, Settings{});
  for (auto _ : state) {
    benchmark::DoNotOptimize(lay_out_word(g, four_rows));
    g.room.remove_destroyed();  // the previous board, destroyed by the new layout
  }
}
BENCHMARK(BM_LayOutFourRows)->Unit(benchmark::kMicrosecond);

void BM_BoardFrame(benchmark::State& state) {
  HeadlessPlatform p(options());
  Game g(p, Settings{});
  create_round_objects(g);
  lay_out_word(g, four_rows);
  for (int i = 0; i < 400; ++i) g.frame();  // past every pop: the letters breathe
  std::vector<letter_tile*> es;
  for (InstanceId id : g.state.board_tiles)
    if (letter_tile* t = g.room.get<letter_tile>(id); t && t->letter == "E") es.push_back(t);
  std::uint64_t f = 0;
  for (auto _ : state) {
    // Every 60 frames a guess reaches the E tiles again (reset so they can be uncovered).
    if (f++ % 60 == 0)
      for (letter_tile* e : es) {
        e->uncovered = false;
        e->flip_scale = -1;
        e->uncover("E");
      }
    g.frame();
  }
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
