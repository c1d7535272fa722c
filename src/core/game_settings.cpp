/*
 * Runs the run-long object's two timers: one refills the no-repeat lists through an installed
 * callback, the other sets the vowel price from the current wheel level.
 */
#include "core/game_settings.h"

namespace wt {

std::vector<std::string>& game_settings::no_repeat_list(int type) {
  return no_repeat_lists[type < 0 || type >= building_count ? 0 : type];
}

void game_settings::on_create() { persistent = true; }

double vowel_price_for_level(double level) {
  if (level >= 6 && level <= 14) return 300;
  if (level >= 15 && level <= 20) return 400;
  return 200;
}

// An unset load_word_lists is skipped, since calling an empty std::function throws.
void game_settings::on_alarm(int k) {
  const auto t = static_cast<game_settings_timer>(k);
  if (t == game_settings_timer::load_no_repeat_lists && load_word_lists) load_word_lists(game());
  if (t == game_settings_timer::set_vowel_price) state().vowel_price = vowel_price_for_level(state().wheel_level);
}

}  // namespace wt
