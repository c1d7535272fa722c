/*
 * Both switches share the tap handling in sound_switch, and each supplies an apply() that writes
 * its setting and acts on the sound. The settings hold "off" flags, so shows_on is their inverse:
 * a flag of 0 means on and image frame 0. on_create only reads the flag through start(), so
 * opening the popup neither restarts the music nor plays the tick.
 */
#include "app/sound_switch.h"

#include "app/legal_link.h"
#include "app/pause_popup.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/music.h"
#include "core/depths.h"
#include "storage/side_stores.h"

namespace wt {

namespace {
constexpr double fallback_size = 240;
}

double sound_switch::half_width() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return (s ? s->width : fallback_size) * xscale / 2;
}

double sound_switch::half_height() const {
  const SpriteInfo* s = game().sprites.find(sprite);
  return (s ? s->height : fallback_size) * yscale / 2;
}

void sound_switch::start(const char* sprite_name, double off) {
  sprite = sprite_name;
  depth = city_depth::pause_controls;
  shows_on = off == 0;
  image_index = shows_on ? 0 : 1;
}

void sound_switch::on_tap() {
  shows_on = !shows_on;
  image_index = shows_on ? 0 : 1;
  apply(shows_on);
  // Comes after apply(), which has put the new state into the settings by then.
  save_sound_switches(game());
}

void music_switch::on_create() {
  start("switch_music", game().settings_object().music_off);
  for (int type = 1; type <= 3; ++type) {
    legal_link& link = room().create<legal_link>(game().room_width / 2, y, type, true);
    link.depth = city_depth::pause_controls;
  }
}

void music_switch::apply(bool on) {
  game().settings_object().music_off = on ? 0 : 1;
  if (on) game().platform.play_sound(SoundId::music_city, true);
  else game().platform.stop_sound(SoundId::music_city);
}

void effects_switch::on_create() { start("switch_effects", game().settings_object().effects_off); }

void effects_switch::apply(bool on) {
  // Written before play_effect, which asks this setting and would otherwise still find the effects
  // off.
  game().settings_object().effects_off = on ? 0 : 1;
  // Turned on, it lets the player hear what they switched on.
  if (on) play_effect(game(), SoundId::tick);
}

}  // namespace wt
