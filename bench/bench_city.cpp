// The city's frame cost with payouts: twelve owned buildings counting their intervals, and
// all twelve collected at once so twelve coins fly with their sparks, trails and sparkle
// bursts. Headless (logic and recording only) and on the software renderer at a phone's
// 1080 x 1920, where the drawing of the flight is what costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench_device.h"
#include "platform/headless/folder_data.h"
#include "app/tap_registry.h"
#include "city/building.h"
#include "city/city_background.h"
#include "city/city_setup.h"
#include "city/payout_marker.h"
#include "city/wheel_button.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "app/app.h"

namespace {

using namespace wt;

std::filesystem::path bench_save_dir() {
  std::string name = "wheeltown-bench-city-";
  name += std::to_string(::getpid());
  auto d = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(d);
  return d;
}

// Twelve owned buildings at level 5, the footer and the streets, as the city screen builds them.
void build_city(Game& g) {
  g.room.create<game_settings>(0, 0);
  create_tap_dispatcher(g);
  register_tappable_kinds(g);
  load_texts(g.state, FolderData({}, std::filesystem::path(WT_ASSET_DIR) / "data"));
  for (int i = 0; i < 12; ++i) {
    g.state.saved_buildings[std::to_string(i)] = std::string(1, '1');
    std::string key = "lvl_b";
    key += std::to_string(i + 1);
    g.state.saved_buildings[key] = std::string(1, '5');
  }
  g.room.create<city_background>(g.room_width / 2, g.room_height / 2);
  create_footer(g);
  set_round_price(g, g.state.wheel_level);
  create_buildings(g);
  for (int i = 0; i < 3; ++i) g.frame();
}

// One frame of a collection cycle: every 150 frames all intervals run out, and two frames
// later `taps` markers are tapped (the others wait).
void collection_frame(Game& g, std::uint64_t f, int taps = 12) {
  const std::uint64_t phase = f % 150;
  if (phase == 0)
    for (InstanceId id : g.state.city_buildings)
      if (building* b = g.room.get<building>(id)) b->elapsed_frames = b->payout_counter;
  if (phase == 2)
    for (payout_marker* m : g.room.all<payout_marker>())
      if (taps-- > 0) collect_payout(*m);
  g.frame();
}

HeadlessOptions headless_options(const std::filesystem::path& save) {
  HeadlessOptions o;
  o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
  o.data_dir = std::filesystem::path(WT_ASSET_DIR) / "data";
  o.save_dir = save;
  return o;
}

void BM_CityCounting(benchmark::State& state) {
  const auto save = bench_save_dir();
  HeadlessPlatform p(headless_options(save));
  Game g(p, load_settings(std::filesystem::path(WT_ASSET_DIR) / "settings.ini"));
  g.room_height = 2560;
  build_city(g);
  for (auto _ : state) g.frame();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_CityCounting)->Unit(benchmark::kMicrosecond);

void BM_CityCollectingTwelve(benchmark::State& state) {
  const auto save = bench_save_dir();
  HeadlessPlatform p(headless_options(save));
  Game g(p, load_settings(std::filesystem::path(WT_ASSET_DIR) / "settings.ini"));
  g.room_height = 2560;
  build_city(g);
  std::uint64_t f = 0;
  for (auto _ : state) collection_frame(g, f++);
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_CityCollectingTwelve)->Unit(benchmark::kMicrosecond);

// Arg 0: the city idle but counting; 1: one coin collected per cycle; 12: all twelve at once.
// Software renderer.
void BM_CityRendered(benchmark::State& state) {
  const auto save = bench_save_dir();
  SdlOptions o = offscreen_device(1080, 1920);
  o.options.save_dir = save;
  o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  std::string error;
  auto p = make_sdl_platform(o, error);
  if (!p) {
    state.SkipWithError(error.c_str());
    return;
  }
  Game g(*p, load_settings(std::filesystem::path(WT_ASSET_DIR) / "settings.ini"));
  g.room_width = 1440;
  g.room_height = 2560;
  p->set_logical_size(g.room_width, g.room_height);
  build_city(g);
  for (int i = 0; i < 300; ++i) collection_frame(g, static_cast<std::uint64_t>(i));  // rasters cached
  std::uint64_t f = 0;
  for (auto _ : state) {
    if (state.range(0) > 0) collection_frame(g, f++, static_cast<int>(state.range(0)));
    else g.frame();
  }
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_CityRendered)->Arg(0)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
