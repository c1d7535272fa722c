#include "platform/sdl/sdl_platform.h"

namespace wt {

std::unique_ptr<Platform> make_sdl_platform(const Options&, std::string& error) {
  error = "the windowed platform is not built yet; run with --headless";
  return nullptr;
}

}  // namespace wt
