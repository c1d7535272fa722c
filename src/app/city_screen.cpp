/*
 * Sets up the city screen and fades its music in. The controller's on_create() calls
 * enter_city_screen(), which runs the layout, the random seed and the tap registration before
 * build_city() creates the objects. build_city() does extra work when the settings object's
 * `started` is 0 and when there is no save file yet; the two conditions are independent. After
 * that the controller's timer raises the music gain step by step, starting from the level
 * finish_city_screen() sets.
 */
#include "app/city_screen.h"
#include "ads/video_offers.h"

#include <algorithm>

#include "city/city_setup.h"
#include "city/wheel_button.h"
#include "core/game.h"
#include "city/city_background.h"
#include "app/pause_button.h"
#include "app/pause_watcher.h"
#include "app/start_screen.h"
#include "app/wheel_screen.h"
#include "city/detail_panel.h"
#include "city/walker.h"
#include "city/tutorial_panel.h"
#include "core/game_settings.h"
#include "app/startup.h"
#include "core/layout.h"
#include "app/tap_registry.h"
#include "engine/tap_dispatcher.h"
#include "core/music.h"
#include "core/service_config.h"
#include "storage/save_file.h"
#include "storage/save_keys.h"
#include "core/round_price.h"
#include "core/depths.h"
#include "words/word_stores.h"

namespace wt {

void city_screen_controller::on_create() {
  depth = city_depth::controller;
  enter_city_screen(game());
  timer(city_screen_controller_timer::music_fade_in) = 1;
  start_screen_music(game(), SoundId::music_city, SoundId::music_wheel);
}

void city_screen_controller::on_alarm(int k) {
  if (static_cast<city_screen_controller_timer>(k) != city_screen_controller_timer::music_fade_in) return;
  Platform& p = game().platform;
  const double g = p.gain(SoundId::music_city);
  // The alarm rearms itself only while the gain is below 1, with a step every frame_rate() ticks,
  // about one second. min() caps the last step at exactly 1, so the next alarm finds nothing to do
  // and the fade ends.
  if (g < 1) {
    p.set_gain(SoundId::music_city, std::min(1.0, g + city_music_fade_step));
    timer(city_screen_controller_timer::music_fade_in) = game().frame_rate();
  }
}

void city_screen_controller::on_draw(Canvas& c) {
  // Once a visit: the canvas keeps what it was told. In the order they are likely wanted.
  if (art_named) return;
  // Set before the calls so that later frames return at the top; a new controller starts with
  // false and names the art again.
  art_named = true;
  prepare_walker_art(c);
  detail_panel::prepare_art(c);
  prepare_wheel_screen_art(c, game());
}

void enter_city_screen(Game& game) {
  compute_layout(game);
  game.randomize();
  register_tappable_kinds(game);
  build_city(game);
}

void build_city(Game& game) {
  game_settings* s = &ensure_game_settings(game);
  const bool first_entry = s->started == 0;
  if (first_entry) create_start_screen(game);

  // Kept in a variable because the answer is needed again after load_or_create_save(), when the
  // file may already exist: the tutorial and the attribution call both depend on how things stood
  // before loading.
  const bool new_install = !game.files.has_file(game.files.save(save_keys::save_file));
  if (new_install) build_theme_stores(game);

  if (first_entry) s->timer(game_settings_timer::load_no_repeat_lists) = 1;
  create_city_background(game);
  set_new_player_values(game.state);
  create_footer(game);
  create_wheel_money_offer(game);
  install_video_offer_hooks(game);
  create_pause_button(game);
  load_or_create_save(game);
  if (new_install) create_tutorial(game);
  set_round_price(game, game.state.wheel_level);
  create_buildings(game);
  s->timer(game_settings_timer::set_vowel_price) = 1;
  // Without a wheel button in the room, footer_y keeps its earlier value.
  if (const wheel_button* button = game.room.find<wheel_button>()) s->footer_y = button->y;

  if (first_entry) {
    const AttributionConfig a = attribution_config_for(game.settings);
    Attribution& service = game.platform.attribution();
    // The last argument is true when a save file was already there as build_city() began.
    service.initialize(a.advertiser_id, a.conversion_key, service.user_id(), !new_install);
    service.on_started_session();
  }
}

void create_city_background(Game& game) {
  game.room.create<city_background>(game.room_width / 2, game.room_height / 2);
}

void finish_city_screen(Game& game) {
  Platform& p = game.platform;
  p.set_power_saving(true);
  p.release_screen_images();
  p.set_gain(SoundId::music_city, city_music_start_gain);
  init_ad_network(game);
}

}  // namespace wt
