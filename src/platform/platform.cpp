/*
 * Supplies the desktop defaults for window size and folders, and the fixed text names of systems
 * and sounds. The functions keep no state; the folder ones read the environment on each call.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>

namespace wt {

// A 1366 x 600 screen gives w = 600 * 3 / 4 = 450 and h = 1801 / 3 = 600. The + 1 rounds the
// height to the nearest pixel, and neither side drops below 1.
std::pair<int, int> desktop_window_size(int screen_w, int screen_h) {
  const int w = std::max(1, std::min({600, screen_w, screen_h * 3 / 4}));
  return {w, std::max(1, std::min(screen_h, (w * 4 + 1) / 3))};
}

std::filesystem::path default_asset_dir() {
  if (const char* env = std::getenv("WT_ASSET_DIR"); env && *env) return env;
  return WT_ASSET_DIR;
}

std::filesystem::path default_save_dir() {
  std::filesystem::path base;
  // A variable set to an empty string counts as unset. The path is only built here, not created.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".local/share";
  else base = std::filesystem::temp_directory_path();
  return base / "wheeltown";
}

std::string_view os_name(OsType os) {
  switch (os) {
    case OsType::android: return "android";
    case OsType::ios: return "ios";
    case OsType::desktop: return "desktop";
  }
  return "desktop";
}

std::string_view sound_name(SoundId s) {
  switch (s) {
    case SoundId::tick: return "tick";
    case SoundId::coin_flip: return "coin_flip";
    case SoundId::wrong: return "wrong";
    case SoundId::award: return "award";
    case SoundId::music_city: return "music_city";
    case SoundId::music_wheel: return "music_wheel";
  }
  return "?";
}

}  // namespace wt
