#include "platform/platform.h"

namespace wt {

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
