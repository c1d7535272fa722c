#pragma once
#include <memory>

#include "core/game.h"
#include "platform/options.h"

namespace wt {

// Creates the game on a platform with the game's settings and screens, ready to start.
std::unique_ptr<Game> make_game(Platform& platform);
// Runs the game to its end or for the given frames, replaying an input script, and writes the
// dump. Returns the process exit code.
int run_game(Platform& platform, const Options& options, const std::vector<ScriptEvent>& script);

}  // namespace wt
