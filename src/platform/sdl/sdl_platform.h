#pragma once
#include <memory>
#include <string>

#include "platform/options.h"
#include "platform/platform.h"

namespace wt {
// The windowed platform on SDL2; nullptr with a message in `error` when it cannot start.
std::unique_ptr<Platform> make_sdl_platform(const Options& options, std::string& error);
}  // namespace wt
