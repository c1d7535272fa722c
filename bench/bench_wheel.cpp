// The wheel: the share of each segment over many simulated swipes (no outcome is chosen in
// advance, so the shares should all lie near 1/12), the cost of the spin logic, and the wheel
// screen mid-spin on the software renderer (full board, all labels, glow, pointer, banner with
// rays) at a phone window (600 x 800) and a tablet (1536 x 2048), beside the same screen without
// the wheel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench_device.h"
#include "platform/headless/folder_data.h"
#include "round/round_objects.h"
#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "core/game.h"
#include "core/texts.h"
#include "engine/tap_dispatcher.h"
#include "core/game_settings.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/turning_blit.h"
#include "wheel/wheel.h"

namespace wt {
namespace {

std::filesystem::path assets() { return std::filesystem::path(WT_ASSET_DIR); }

// A wheel alone on a phone-shaped screen, swiped by random touches as a player would.
struct SpinRig {
  HeadlessPlatform platform;
  Game game;
  wheel* w;
  std::mt19937 rng;

  static HeadlessOptions options(std::uint64_t seed) {
    HeadlessOptions o;
    o.seed = seed;
    o.art_dir = assets() / "art";
    o.data_dir = assets() / "data";
    o.save_dir = std::filesystem::temp_directory_path();
    return o;
  }
  explicit SpinRig(std::uint64_t seed)
      : platform(options(seed)),
        game(platform, load_settings(assets() / "settings.ini")),
        rng(static_cast<unsigned>(seed)) {
    game.room_width = 1440;
    game.room_height = 2560;
    game.draw_enabled = false;
    create_tap_dispatcher(game);
    register_tappable<wheel>(game);
    game.room.create<game_settings>(0, 0);  // the wheel's tick asks its effects switch
    w = &game.room.create<wheel>(720, 1280);
    while (w->entering) game.frame();
  }

  // One random swipe across the wheel, lengths spread over its whole width; returns the stop.
  int spin() {
    std::uniform_real_distribution<double> u(0, 1);
    w->wheel_angle = w->rest_angle = 360 * u(rng);
    game.state.moves_left = 10;
    const double cy = w->centre_y, length = 1 + 1279 * u(rng);
    double x0, y0, x1, y1;
    if (u(rng) < 0.5) {
      y0 = y1 = cy + (u(rng) < 0.5 ? -1 : 1) * (100 + 400 * u(rng));
      x0 = 80 + (1280 - length) * u(rng), x1 = x0 + length;
      if (u(rng) < 0.5) std::swap(x0, x1);
    } else {
      x0 = x1 = 720 + (u(rng) < 0.5 ? -1 : 1) * (100 + 400 * u(rng));
      y0 = cy - 640 + (1280 - length) * u(rng), y1 = y0 + length;
      if (u(rng) < 0.5) std::swap(y0, y1);
    }
    const std::uint64_t f = platform.polls() + 1;
    platform.press(f, x0, y0);
    platform.release(f + 1, x1, y1);
    game.frame();
    game.frame();
    w->last_stop = 0;
    while (w->last_stop == 0) game.frame();
    const int stop = w->last_stop;
    w->release();
    return stop;
  }
};

void BM_segment_shares(benchmark::State& state) {
  std::array<double, 12> counts{};
  double spins = 0;
  for (auto _ : state) {
    SpinRig rig(static_cast<std::uint64_t>(state.range(1)));
    for (int i = 0; i < state.range(0); ++i) {
      counts[static_cast<std::size_t>(rig.spin() - 1)] += 1;
      spins += 1;
    }
  }
  static const char* names[12] = {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "p11", "p12"};
  for (std::size_t p = 0; p < 12; ++p) state.counters[names[p]] = counts[p] / spins;
  state.counters["spins"] = spins;
}

void BM_spin_logic(benchmark::State& state) {
  SpinRig rig(3);
  for (auto _ : state) benchmark::DoNotOptimize(rig.spin());
}

// The wheel screen as its controller draws it, with a four-row board.
class screen_backdrop final : public Instance {
  WT_KIND(screen_backdrop)
 public:
  void on_draw(Canvas& c) override {
    const Engine& g = engine();
    const SpriteInfo* bg = g.sprites.find("wheel_bg");
    const double bw = bg ? std::max(g.room_width, bg->width * g.room_height / bg->height) : g.room_width;
    c.sprite_stretched("wheel_bg", 0, (g.room_width - bw) / 2, 0, bw, g.room_height);
    c.sprite("board_wall", 0, g.room_width / 2, board_wall_gap);
    c.sprite("hud_frame", 0, g.room_width / 2, 0);
  }
};

void BM_wheel_screen_mid_spin(benchmark::State& state) {
  const int dw = static_cast<int>(state.range(0)), dh = static_cast<int>(state.range(1));
  SdlOptions o = offscreen_device(dw, dh);
  o.options.save_dir = std::filesystem::temp_directory_path() / "wheeltown-bench";
  o.art_dir = assets() / "art";
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  std::string error;
  auto p = make_sdl_platform(o, error);
  if (!p) {
    state.SkipWithError(error.c_str());
    return;
  }
  Game g(*p, load_settings(assets() / "settings.ini"));
  g.room_width = 1440;
  g.room_height = 1440.0 * dh / dw;
  p->set_logical_size(g.room_width, g.room_height);
  load_texts(g.state, FolderData({}, assets() / "data"));
  g.room.create<screen_backdrop>(0, 0).depth = 10000;
  g.room.create<game_settings>(0, 0);  // the wheel's tick asks its effects switch
  create_round_objects(g);
  lay_out_word(g, "Die unendliche Geschichte vom kleinen Hobbit im Auenland");
  for (InstanceId id : g.state.board_tiles)
    if (letter_tile* t = g.room.get<letter_tile>(id);
        t && !t->is_blank() && std::string("ENIRST").find(t->letter) != std::string::npos)
      t->uncover(t->letter);
  wheel* w = g.room.find<wheel>();
  for (int i = 0; i < 400; ++i) g.frame();  // entry, tiles popping in and flipping, art rasterised
  w->release();
  auto keep_spinning = [&] {
    w->turn().spinning = true;
    w->launched = false;
    w->force = w->start_force = 11.3;
    w->full_speed_frames = 5;
    w->glow_shown = true;
    w->turn().banner_shown = true;
    w->banner_scale = w->amount_scale = 1;
    w->turn().result = 1500;
    w->turn().result_colour = Color{115, 196, 0};
  };
  // range(2) 0: the same screen without the wheel, the base the wheel's share is measured on.
  w->visible = state.range(2) != 0;
  for (int i = 0; i < 200; ++i) keep_spinning(), g.frame();  // every angle's text rasters once
  for (auto _ : state) {
    keep_spinning();
    g.frame();
  }
  state.counters["sprite_textures"] = static_cast<double>(p->sdl_canvas().sprite_textures());
  state.counters["text_textures"] = static_cast<double>(p->sdl_canvas().text_textures());
}

// The turning blitter alone: a round face of `range(0)` pixels (a disc of colour gradients with
// a soft rim) turned a little further each time into a tablet's screen, bilinear or nearest.
void BM_turn_blit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::uint32_t> face(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  const double r = n / 2.0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
      const double a = std::clamp(r - d, 0.0, 1.0);
      face[static_cast<std::size_t>(y) * n + x] = (static_cast<std::uint32_t>(a * 255) << 24) |
                                                  (static_cast<std::uint32_t>(x * 255 / n) << 16) |
                                                  (static_cast<std::uint32_t>(y * 255 / n) << 8) | 0x80;
    }
  TurnSource src = make_turn_source(face.data(), n * 4, n, n);
  set_reach(src, r, r);
  std::vector<std::uint32_t> screen(1536 * 2048, 0xFF402060u);
  Turn t;
  t.pivot_x = t.pivot_y = r;
  t.x = 768;
  t.y = 1400;
  t.smooth = state.range(1) != 0;
  long pixels = 0;
  for (auto _ : state) {
    t.angle += 7.3;
    pixels += turn_blit(src, t, TurnTarget{screen.data(), 1536 * 4, 1536, 2048});
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace
}  // namespace wt

BENCHMARK(wt::BM_turn_blit)->Args({1408, 1})->Args({1408, 0})->Args({550, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(wt::BM_segment_shares)->Args({24000, 11})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(wt::BM_spin_logic)->Unit(benchmark::kMicrosecond);
BENCHMARK(wt::BM_wheel_screen_mid_spin)
    ->Args({600, 800, 1})
    ->Args({600, 800, 0})
    ->Args({1536, 2048, 1})
    ->Args({1536, 2048, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
