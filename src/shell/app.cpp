/*
 * Sets the game up and drives it: the directories come from the environment with fallbacks,
 * make_game builds the game with its settings and screens, and run_game steps it frame by frame
 * until it stops or the frame limit is reached, then writes the dump if one is wanted.
 */
#include "shell/app.h"

#include <cstdio>
#include <fstream>

#include "shell/dump.h"
#include "shell/screens.h"

namespace wt {

std::filesystem::path default_asset_dir() {
  // A variable set to an empty text counts as unset.
  if (const char* env = std::getenv("WT_ASSET_DIR"); env && *env) return env;
  return WT_ASSET_DIR;
}

std::filesystem::path default_save_dir() {
  std::filesystem::path base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".local/share";
  else base = std::filesystem::temp_directory_path();
  return base / "wheeltown";
}

std::unique_ptr<Game> make_game(Platform& platform) {
  auto game = std::make_unique<Game>(platform, load_settings(default_asset_dir() / "settings.ini"));
  install_screens(*game);
  return game;
}

int run_game(Platform& platform, const Options& options, const std::vector<ScriptEvent>& script) {
  auto game = make_game(platform);
  // Seeded before start, so whatever the first screen draws at random already follows the seed.
  if (options.seed) game->seed(*options.seed);
  platform.load_script(script);
  game->start(Screen::init);
  std::uint64_t n = 0;
  while (game->running() && (!options.frames || n < *options.frames)) {
    game->frame();
    ++n;
    platform.wait_for_next_frame();
  }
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
