// One frame of the engine with 1,000 instances of mixed kinds: timers, updates, the tap
// dispatch of a press, and drawing into the headless canvas.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "engine/tap_dispatcher.h"

namespace wt {
namespace {

class mover final : public Instance {
  WT_KIND(mover)
 public:
  double phase = 0;
  void on_create() override { box = Rect{-20, -20, 20, 20}; }
  void on_step() override {
    phase += 0.05;
    // Summing the sine swings x to about 40 units right of its start and back in some 126 steps.
    x += std::sin(phase);
    angle += 1;
  }
  void on_draw(Canvas& c) override { c.sprite("test_box", 0, x, y, 1, 1, angle, alpha, blend); }
};

class ticker final : public Instance {
  WT_KIND(ticker)
 public:
  int fired = 0;
  void on_create() override { alarm[0] = 3; }
  void on_alarm(int) override {
    ++fired;
    // Set again on each firing, or the ticker would go quiet after its first alarm.
    alarm[0] = 3;
  }
};

class label final : public Instance {
  WT_KIND(label)
 public:
  void on_draw(Canvas& c) override {
    TextStyle s;
    s.font = Font::letter;
    c.text("A", x, y, s);
  }
};

class tappable final : public Instance {
  WT_KIND(tappable)
 public:
  int taps = 0;
  void on_create() override { box = Rect{-30, -30, 30, 30}; }
  void on_tap() override { ++taps; }
};

void BM_Frame1000(benchmark::State& state) {
  HeadlessOptions o;
  o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
  o.save_dir = std::filesystem::temp_directory_path();
  HeadlessPlatform p(o);
  Game g(p, Settings{});
  create_tap_dispatcher(g);
  register_tappable<tappable>(g);
  // Movers have no on_tap of their own; registered, they give the dispatcher boxes whose position
  // keeps changing.
  register_tappable<mover>(g);
  for (int i = 0; i < 1000; ++i) {
    // Integer division fills 40 columns by 25 rows: i = 999 lands at (1404, 2400). Since 40 is a
    // multiple of 4, each column holds a single kind.
    const double x = (i % 40) * 36.0, y = (i / 40) * 100.0;
    switch (i % 4) {
      case 0: g.room.create<mover>(x, y).depth = i % 7; break;
      case 1: g.room.create<ticker>(x, y); break;
      case 2: g.room.create<label>(x, y).depth = -(i % 5); break;
      default: g.room.create<tappable>(x, y).depth = i % 3; break;
    }
  }
  std::uint64_t f = 0;
  for (auto _ : state) {
    ++f;
    // Asked for at the next poll, so the press arrives within the g.frame() below.
    if (f % 4 == 0) p.press(p.polls() + 1, 360, 500);
    g.frame();
  }
  // Inverting the rate gives seconds per instance and frame: a 500 µs frame over 1000 instances
  // yields 5e-7, which is 500 ns.
  state.counters["ns_per_instance"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
