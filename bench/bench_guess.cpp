// The heaviest guessing frame on the software renderer: both keyboards up for a solve, a
// letter flying to the board with its trail, a full four-row board, the countdown, OK, "Del"
// and Buy. Beside Google Benchmark's output it prints, per display size, the median and 95th
// percentile frame time and their ratio to one full-screen opaque copy measured in the same
// run: "screen=guess size=<W>x<H> median_ms=<m> p95_ms=<p> copy_ratio=<r>".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_device.h"
#include "platform/headless/folder_data.h"
#include "app/wheel_screen.h"
#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "core/game_settings.h"
#include "core/layout.h"
#include "core/texts.h"
#include "guess/consonant_key.h"
#include "guess/flying_letter.h"
#include "guess/shared.h"
#include "guess/turn.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"
#include "words/word_stores.h"

namespace {

using namespace wt;
using clock_type = std::chrono::steady_clock;

struct Bench {
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Game> game;
};

// `guessing` false: the same wheel screen and board without the keyboards, the part of the
// frame that is not the guessing side's.
Bench open(int w, int h, bool guessing) {
  SdlOptions o = offscreen_device(w, h);
  // Built in steps: GCC 12 warns falsely on "text" + std::string here.
  std::string folder = "wheeltown-bench-guess-";
  folder += std::to_string(w);
  o.options.save_dir = std::filesystem::temp_directory_path() / folder;
  o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  std::filesystem::remove_all(o.options.save_dir);
  std::filesystem::create_directories(o.options.save_dir);
  std::string error;
  Bench b;
  b.platform = make_sdl_platform(o, error);
  if (!b.platform) {
    std::fprintf(stderr, "bench_guess: %s\n", error.c_str());
    return b;
  }
  b.game = std::make_unique<Game>(*b.platform, load_settings(std::filesystem::path(WT_ASSET_DIR) / "settings.ini"));
  Game& g = *b.game;
  g.room_width = 1440;
  g.room_height = 1440.0 * h / w;
  b.platform->set_logical_size(g.room_width, g.room_height);
  g.state.language = "de";
  load_texts(g.state, FolderData({}, std::filesystem::path(WT_ASSET_DIR) / "data"));
  g.room.create<game_settings>(0, 0).effects_off = 1;
  build_theme_stores(g);
  compute_layout(g);
  g.room.create<wheel_screen_controller>(0, 0);
  lay_out_word(g, "Der frühe Vogel fängt den Wurm am Morgen");
  wheel_entry_finished(g);
  for (int i = 0; i < 130; ++i) g.frame();
  if (!guessing) return b;
  tap_solve_button(g);
  for (int i = 0; i < 120; ++i) g.frame();
  for (int i = 0; i < 6; ++i) g.room.all<consonant_key>()[static_cast<std::size_t>(i)]->on_tap();
  return b;
}

// Keeps one letter flying with its trail: a new flight whenever the last one has landed.
void keep_flying(Game& g, std::size_t& next_tile) {
  if (g.room.exists<flying_letter>()) return;
  const std::vector<letter_tile*> tiles = board_tiles(g);
  flying_letter& f = g.room.create<flying_letter>(g.room_width / 2, g.room_height / 2);
  f.letter.assign(1, 'W');
  // Always a covered tile far up the board, so the flight is long.
  f.remaining = {tiles[next_tile++ % 14]->id()};
  f.timer(flying_letter_timer::take_off) = 1;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_guess_frame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const bool guessing = state.range(2) == 1;
  Bench b = open(w, h, guessing);
  if (!b.platform) {
    state.SkipWithError("no SDL platform");
    return;
  }
  Game& g = *b.game;
  std::size_t next_tile = 0;
  // Warm the caches (rasterised art, text textures, turned images).
  for (int i = 0; i < 120; ++i) {
    if (guessing) keep_flying(g, next_tile);
    g.frame();
  }
  std::vector<double> frame_ms, copy_ms;
  for (auto _ : state) {
    if (guessing) keep_flying(g, next_tile);
    auto t0 = clock_type::now();
    g.frame();
    auto t1 = clock_type::now();
    frame_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    // One full-screen opaque copy, in the same run, as the yardstick.
    t0 = clock_type::now();
    b.platform->begin_frame();
    b.platform->canvas().sprite("wheel_bg", 0, 0, 0);
    b.platform->end_frame();
    t1 = clock_type::now();
    copy_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    state.SetIterationTime(frame_ms.back() / 1000);
  }
  const double median = percentile(frame_ms, 0.5), p95 = percentile(frame_ms, 0.95);
  const double copy = percentile(copy_ms, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["copy_ratio"] = median / copy;
  std::printf("screen=%s size=%dx%d median_ms=%.3f p95_ms=%.3f copy_ratio=%.2f\n", guessing ? "guess" : "wheel_board",
              w, h, median, p95, median / copy);
}

}  // namespace

BENCHMARK(BM_guess_frame)
    ->Args({600, 800, 1})
    ->Args({1080, 1920, 1})
    ->Args({1536, 2048, 1})
    ->Args({600, 800, 0})
    ->Args({1536, 2048, 0})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
