/*
 * Maps a building type to its word list and a wheel level to its vowel price; timer 1 writes that
 * price into the shared state.
 */
#include "shell/gg_settings.h"

#include "platform/game.h"
#include "words/word_select.h"

namespace wt {

std::vector<std::string>& gg_settings::theme_list(int type) {
  std::vector<std::string>* lists[12] = {&list_zoo,   &list_kino,  &list_rest,  &list_bibi,
                                         &list_sport, &list_train, &list_disco, &list_mgsch,
                                         &list_fris,  &list_whaus, &list_ghaus, &list_mhaus};
  // A type outside 0 to 11 gets list_zoo, so the pointer table is never read out of bounds.
  return *lists[type < 0 || type > 11 ? 0 : type];
}

void gg_settings::on_create() { persistent = true; }

double vowel_price_for_level(double level) {
  if (level >= 6 && level <= 14) return 300;
  if (level >= 15 && level <= 20) return 400;
  return 200;
}

void gg_settings::on_alarm(int k) {
  if (k == 0) reload_search_word_list(game());
  if (k == 1) gs().vocal_cost = vowel_price_for_level(gs().happy_wheel_lvl);
}

}  // namespace wt
