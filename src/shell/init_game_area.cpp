/*
 * Builds the city screen and fades its music in. Creating the controller runs layout, random seed
 * and tap registration before start_room, which fills the room in a fixed order: settings object,
 * background, player data, wheel button, save, spin price, buildings. The gg_settings instance is
 * shared state: its game_started decides whether the first-entry steps run.
 */
#include "shell/init_game_area.h"

#include <algorithm>

#include "city/city_setup.h"
#include "city/goto_wheel.h"
#include "platform/game.h"
#include "shell/bgr_wheel.h"
#include "shell/calc_time.h"
#include "shell/gg_settings.h"
#include "shell/layout.h"
#include "shell/mouse_control.h"
#include "shell/music.h"
#include "shell/service_config.h"
#include "storage/save_file.h"
#include "wheel/spin_price.h"
#include "words/word_stores.h"

namespace wt {

void init_game_area::on_create() {
  shell::init_game_area(game());
  alarm[0] = 1;
  start_screen_music(game(), SoundId::music_city, SoundId::music_wheel);
}

void init_game_area::on_alarm(int k) {
  if (k != 0) return;
  Platform& p = game().platform;
  const double g = p.gain(SoundId::music_city);
  if (g < 1) {
    p.set_gain(SoundId::music_city, std::min(1.0, g + city_music_fade_step));
    // Re-armed even when this step reaches 1; the next firing then finds the gain at 1 and ends
    // the chain.
    alarm[0] = game().room_speed();
  }
}

namespace shell {
void init_game_area(Game& game) {
  compute_layout(game);
  game.randomize();
  add_objects_for_mouse_handler(game);
  start_room(game);
}
}  // namespace shell

void start_room(Game& game) {
  gg_settings* s = game.room.find<gg_settings>();
  if (!s) s = &game.room.create<gg_settings>(0, 0);
  const bool first_entry = s->game_started == 0;

  // Tested before the save is loaded or created; afterwards a first install would look like a
  // returning player, both here and in the initialize call below.
  const bool new_install = !Files::exists(game.files.save("player_data.ini"));
  if (new_install) generate_map_searchword(game);

  if (first_entry) s->alarm[0] = 1;
  create_background(game);
  init_player_data(game.gs);
  create_goto_wheel(game);
  save_load_user(game);
  // Uses the wheel level, so it must follow save_load_user.
  set_value_for_spin(game, game.gs.happy_wheel_lvl);
  create_buildings(game);
  s->alarm[1] = 1;
  if (const goto_wheel* button = game.room.find<goto_wheel>()) s->footery = button->y;

  if (first_entry) {
    const attribution_config a = attribution_config_for(game.settings);
    Attribution& service = game.platform.attribution();
    service.initialize(a.advertiser_id, a.conversion_key, service.user_id(), !new_install);
    service.on_started_session();
  }
}

void create_background(Game& game) {
  game.room.create<bgr_wheel>(game.room_width / 2, game.room_height / 2);
}

void city_screen_setup(Game& game) {
  Platform& p = game.platform;
  p.set_power_saving(true);
  p.release_textures();
  p.set_gain(SoundId::music_city, city_music_start_gain);
  init_ad_network(game);
}

}  // namespace wt
