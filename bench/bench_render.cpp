// Frame cost of the software renderer at phone-window size (600 x 800, offscreen): an empty
// frame (clear and present) beside a busy one (80 sprites, a third of them turning; 56 letter
// tiles of text; 400 particles), measured in the same run so their ratio is meaningful.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_device.h"
#include "engine/effects.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"
#include "app/app.h"

namespace {

using namespace wt;

std::unique_ptr<SdlPlatform> open_platform() {
  // Same set-up as the render tests, whatever the shell has set.
  SdlOptions o = offscreen_device(600, 800);
  o.options.save_dir = std::filesystem::temp_directory_path() / "wheeltown-bench";
  o.paced = false;
  o.audio = false;
  std::string error;
  auto p = make_sdl_platform(o, error);
  if (!p) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
  else p->set_logical_size(1440, 1920);
  return p;
}

struct BusyScene {
  Effects fx{7};
  double t = 0;
  bool sprites = true, texts = true, particles = true;

  void keep_particles() {
    // Keep 400 particles alive, as a celebration on screen would.
    while (fx.particles().size() < 400) {
      BurstStyle b;
      b.count = 1;
      b.fade = 0.004;
      b.color = white;
      b.color2 = Color{255, 220, 0};
      b.sprite = fx.particles().size() % 2 ? std::string(fx_spark) : std::string(fx_disc);
      fx.burst(fx.random(1440), fx.random(1920), b);
    }
  }

  void draw(Canvas& c) {
    t += 1;
    static const char* names[] = {"test_block", "test_star", "test_frames", "test_bar"};
    for (int i = 0; i < 80 && sprites; ++i) {
      const double x = 90 + (i % 10) * 140, y = 120 + (i / 10) * 150;
      const bool turning = i % 3 == 0;
      c.sprite(names[i % 4], i % 2, x, y, 0.6, 0.6, turning ? t * 3 + i * 10 : 0, 1, white);
    }
    TextStyle st;
    st.font = Font::letter;
    st.color = Color{121, 24, 95};
    for (int k = 0; k < 56 && texts; ++k) {
      const char letter[2] = {static_cast<char>('A' + k % 26), 0};
      c.text(letter, 70 + (k % 14) * 100.85, 1350 + (k / 14) * 120, st);
    }
    if (!particles) return;
    keep_particles();
    fx.draw(c);
    fx.step();
  }
};

void BM_empty_frame(benchmark::State& state) {
  auto p = open_platform();
  if (!p) {
    state.SkipWithError("no SDL platform");
    return;
  }
  for (auto _ : state) {
    p->begin_frame();
    p->end_frame();
  }
}

// range(0): 7 = everything; bits 1, 2, 4 = sprites, texts, particles alone (the breakdown).
void BM_busy_frame(benchmark::State& state) {
  auto p = open_platform();
  if (!p) {
    state.SkipWithError("no SDL platform");
    return;
  }
  BusyScene scene;
  scene.sprites = state.range(0) & 1;
  scene.texts = state.range(0) & 2;
  scene.particles = state.range(0) & 4;
  // Warm the caches: rasterising the art, and turning the small images to every angle they
  // take in one full turn, happens once; it is not the cost of a frame.
  for (int i = 0; i < 130; ++i) {
    p->begin_frame();
    scene.draw(p->canvas());
    p->end_frame();
  }
  for (auto _ : state) {
    p->begin_frame();
    scene.draw(p->canvas());
    p->end_frame();
  }
  state.counters["sprite_textures"] = static_cast<double>(p->sdl_canvas().sprite_textures());
  state.counters["text_textures"] = static_cast<double>(p->sdl_canvas().text_textures());
}

// A wheel-sized image (936 units, 390 px here) turning every frame; range(0): 1 = smooth
// filtering, which the software renderer makes several times slower.
void BM_turning_wheel(benchmark::State& state) {
  auto p = open_platform();
  if (!p) {
    state.SkipWithError("no SDL platform");
    return;
  }
  p->sdl_canvas().set_smooth(state.range(0) == 1);
  double angle = 0;
  for (auto _ : state) {
    p->begin_frame();
    p->canvas().sprite("test_star", 0, 720, 960, 5.85, 5.85, angle += 7.3);
    p->end_frame();
  }
}

}  // namespace

BENCHMARK(BM_turning_wheel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_empty_frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_busy_frame)->Arg(7)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_busy_frame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
