#pragma once
#include "platform/platform.h"

namespace wt {

class Game;

// True while the music switch is on (music_off of game_settings is 0).
bool music_on(const Game& game);
// A screen's music: `play` loops and `other` stops while music is on; with music off both stop.
void start_screen_music(Game& game, SoundId play, SoundId other);
// Plays a sound effect once, unless the effects switch is off. Every effect of the game goes
// through here, so the switch silences all of them (a test checks that none bypasses it).
void play_effect(Game& game, SoundId effect);
// True while the effects switch is on (effects_off of game_settings is 0).
bool effects_on(const Game& game);

// The city music's fade-in: one step of 0.05 per second up to full gain.
inline constexpr double city_music_start_gain = 0.05;
inline constexpr double city_music_fade_step = 0.05;
inline constexpr double wheel_music_gain = 0.2;

}  // namespace wt
