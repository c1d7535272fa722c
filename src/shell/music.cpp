/*
 * Switches between two tracks: the wanted one plays and the other stops, or both stop when music
 * is off.
 */
#include "shell/music.h"

#include "platform/game.h"
#include "shell/gg_settings.h"

namespace wt {

bool music_on(const Game& game) {
  const gg_settings* s = game.room.find<gg_settings>();
  // Without a settings object music counts as on.
  return !s || s->music_off == 0;
}

void start_screen_music(Game& game, SoundId play, SoundId other) {
  Platform& p = game.platform;
  if (music_on(game)) {
    p.play_sound(play, true);
    p.stop_sound(other);
  } else {
    p.stop_sound(play);
    p.stop_sound(other);
  }
}

}  // namespace wt
