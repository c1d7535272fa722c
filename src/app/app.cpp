#include "app/app.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/dump.h"
#include "app/screens.h"

namespace wt {
namespace {

// Set while the program loads, before main: about when the process started.
const auto program_loaded = std::chrono::steady_clock::now();

}  // namespace

std::unique_ptr<Game> make_game(Platform& platform) {
  auto game = std::make_unique<Game>(platform, load_settings(platform.shipped()));
  install_screens(*game);
  return game;
}

int run_game(Platform& platform, const Options& options, const std::vector<ScriptEvent>& script) {
  auto game = make_game(platform);
  if (options.seed) game->seed(*options.seed);
  platform.load_script(script);
  game->start(Screen::startup);
  std::uint64_t n = 0;
  bool city_shown = false;
  while (game->running() && (!options.frames || n < *options.frames)) {
    // A screen changes at the end of a frame: this frame draws the screen it starts on.
    const bool city_frame = game->screen() == Screen::city;
    game->frame();
    if (city_frame && !city_shown) {
      // How soon a start shows the city, for the start-up benchmark and whoever reads the log.
      city_shown = true;
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - program_loaded);
      platform.log("start: first city frame " + std::to_string(ms.count()) + " ms after the program started");
    }
    ++n;
    platform.wait_for_next_frame();
  }
  // One last attempt for files kept in memory, and a word on what is lost if it fails.
  if (game->files.unsaved_count() > 0 && game->files.retry_unsaved() > 0)
    std::fprintf(stderr, "wheeltown: %zu files could not be saved in %s\n", game->files.unsaved_count(),
                 platform.save_dir().c_str());
  if (!options.dump.empty()) {
    std::ofstream out(options.dump, std::ios::binary | std::ios::trunc);
    out << dump_state(*game).dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "wheeltown: cannot write %s\n", options.dump.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace wt
