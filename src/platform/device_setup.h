#pragma once
// Which device the game runs on: the real phone or tablet SDL reports, or on the desktop the
// desktop window, or a phone emulated by --os and --display. Kept apart from SDL so every case
// can be tried on any machine.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/options.h"
#include "platform/platform.h"

namespace wt {

struct DeviceSetup {
  OsType os = OsType::desktop;
  DeviceClass device = DeviceClass::desktop;
  int display_w = 600, display_h = 800;
  bool emulated = false;  // a display given (or implied) by the command line, not the real one
};

// `sdl_platform`: SDL_GetPlatform()'s name ("Android", "iOS", "Linux", ...); `screen`: the real
// screen's size in pixels where known (on the desktop, what panels and docks leave of it).
DeviceSetup detect_device(std::string_view sdl_platform, const Options& options,
                          std::optional<std::pair<int, int>> screen);

// The sound drivers to try in order; empty: name none and let SDL choose (a phone's own).
std::vector<std::string> audio_drivers_to_try(std::string_view sdl_platform, bool pipewire, bool pulse, bool alsa);

}  // namespace wt
