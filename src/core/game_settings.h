#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/game_object.h"
#include "core/palette.h"

namespace wt {

// The run-long settings object: the next round's building type, the twelve no-repeat word
// lists, the sound switches, the start-screen flag and the footer position.
enum class game_settings_timer {
  load_no_repeat_lists = 0,  // through load_word_lists, which the word layer above provides
  set_vowel_price = 1,
};

class game_settings final : public GameObject {
  WT_KIND(game_settings)
 public:
  double round_building_type = 0;
  std::array<std::vector<std::string>, building_count> no_repeat_lists;  // by building type
  double started = 0;
  bool resume_round = false;  // the start found a round snapshot: the wheel screen puts it back
  double footer_y = 0;
  double music_off = 0;
  double effects_off = 0;
  std::function<void(Game&)> load_word_lists;

  // The no-repeat list of building type 0..11 (type 0's for any other), and the key each
  // type's list has in the stored lists (words.ini).
  std::vector<std::string>& no_repeat_list(int type);
  static constexpr std::array<const char*, 12> theme_keys{"zoo",   "kino",  "rest", "bibi",  "sport", "train",
                                                          "disco", "mgsch", "fris", "whaus", "ghaus", "mhaus"};

  void on_create() override;
  void on_alarm(int k) override;
};

// The vowel price of a wheel level.
double vowel_price_for_level(double level);

}  // namespace wt
