// Reading the shipped files: SDL's file streams (what a phone reads its package with) against
// plain files, for what a start reads: the twelve word files, the texts, the manifests, the
// settings and the two fonts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/shipped_data.h"
#include "platform/headless/folder_data.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_shipped_data.h"

namespace wt {
namespace {

std::vector<std::string> start_files() {
  std::vector<std::string> names{
      "settings.ini",       "data/lang_en.txt",         "data/lang_de.txt",          "data/conditions.ini",
      "art/manifests.list", "fonts/Quicksand-Bold.ttf", "fonts/Quicksand-Medium.ttf"};
  for (const char* w : {"zoo", "kino", "restaurant", "bibliothek", "sportplatz", "bahnhof", "disko", "musikgeschaeft",
                        "friseur", "wohnhaus", "gaertnerei", "moebelhaus"})
    names.push_back(std::string("data/") + w + ".ini");
  for (const char* m : {"board", "city", "shell", "test"}) names.push_back(std::string("art/") + m + ".manifest");
  return names;
}

void read_all(benchmark::State& state, const ShippedData& shipped) {
  const auto names = start_files();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& n : names) {
      auto b = shipped.read(n);
      if (!b) state.SkipWithError(("missing " + n).c_str());
      else bytes += b->size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["files"] = static_cast<double>(names.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_shipped_plain_files(benchmark::State& state) { read_all(state, FolderData(default_asset_dir())); }
void BM_shipped_sdl_streams(benchmark::State& state) { read_all(state, SdlShippedData(default_asset_dir().string())); }
BENCHMARK(BM_shipped_plain_files)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_shipped_sdl_streams)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
