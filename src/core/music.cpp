/*
 * Gates looping music and one-shot effects by switches read anew at each call, so the settings
 * object must already exist: reaching it earlier throws.
 */
#include "core/music.h"

#include "core/game.h"
#include "core/game_settings.h"

namespace wt {

bool music_on(const Game& game) { return game.settings_object().music_off == 0; }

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

bool effects_on(const Game& game) { return game.settings_object().effects_off == 0; }

void play_effect(Game& game, SoundId effect) {
  if (effects_on(game)) game.platform.play_sound(effect, false);
}

}  // namespace wt
