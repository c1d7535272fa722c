#include "platform/device_setup.h"

#include <algorithm>

namespace wt {
namespace {

bool is_phone_os(std::string_view sdl_platform) { return sdl_platform == "Android" || sdl_platform == "iOS"; }

// Tall phones and the 3:4 and 4:5 shapes of tablets.
DeviceClass class_of(int w, int h) {
  return static_cast<double>(h) / std::max(1, w) < 1.6 ? DeviceClass::tablet : DeviceClass::phone;
}

}  // namespace

DeviceSetup detect_device(std::string_view sdl_platform, const Options& options,
                          std::optional<std::pair<int, int>> screen) {
  DeviceSetup d;
  const bool phone = is_phone_os(sdl_platform);
  const OsType real = sdl_platform == "iOS" ? OsType::ios : phone ? OsType::android : OsType::desktop;
  d.emulated = options.display_w.has_value();
  d.os = options.os_given ? options.os : phone ? real : d.emulated ? OsType::android : OsType::desktop;
  if (d.emulated) {
    d.display_w = *options.display_w;
    d.display_h = *options.display_h;
  } else if (phone && screen && screen->first > 0 && screen->second > 0) {
    // The device's own screen, upright whichever way SDL reports it.
    d.display_w = std::min(screen->first, screen->second);
    d.display_h = std::max(screen->first, screen->second);
  } else if (phone || d.os != OsType::desktop) {
    d.emulated = !phone;  // a phone OS asked for on the desktop: a typical phone
    d.display_w = 1080;
    d.display_h = 1920;
  } else if (screen && screen->first > 0 && screen->second > 0) {
    d.display_w = screen->first;
    d.display_h = screen->second;
  }
  d.device = d.emulated || phone ? class_of(d.display_w, d.display_h) : DeviceClass::desktop;
  return d;
}

std::vector<std::string> audio_drivers_to_try(std::string_view sdl_platform, bool pipewire, bool pulse, bool alsa) {
  // A phone's system has its own sound service, which SDL picks by itself (AAudio, OpenSL ES,
  // Core Audio); none of the desktop's exists there.
  if (is_phone_os(sdl_platform)) return {};
  std::vector<std::string> out;
  if (pipewire) out.push_back("pipewire");
  if (pulse || pipewire) out.push_back("pulseaudio");
  if (alsa) out.push_back("alsa");
  out.push_back("dummy");
  return out;
}

}  // namespace wt
