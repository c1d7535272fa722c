#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/instance.h"

namespace wt {

// The run-long settings object: the next round's building type, the twelve no-repeat word
// lists, the sound switches, the start-screen flag, the footer position and the palette.
// Timer 0 loads the no-repeat lists, timer 1 sets the vowel price.
class gg_settings final : public Instance {
  WT_KIND(gg_settings)
 public:
  double btype = 0;
  std::vector<std::string> list_zoo, list_kino, list_rest, list_bibi, list_sport, list_train, list_disco,
      list_mgsch, list_fris, list_whaus, list_ghaus, list_mhaus;
  double game_started = 0;
  double footery = 0;
  double music_off = 0;
  double effects_off = 0;

  static constexpr Color col_m_lila{121, 24, 95};
  static constexpr Color col_m_pink{195, 39, 89};
  static constexpr Color col_m_orange{255, 120, 0};
  static constexpr Color col_m_rot{152, 0, 0};
  static constexpr Color col_w_orange{255, 120, 0};
  static constexpr Color col_w_green{215, 255, 164};
  static constexpr Color col_w_red{182, 0, 0};
  static constexpr Color col_w_lila{98, 16, 75};
  static constexpr Color col_w_zuge{119, 0, 154};
  static constexpr Color col_w_50{152, 0, 87};
  static constexpr Color col_w_voc{220, 83, 0};
  static constexpr Color col_w_br{255, 156, 0};
  static constexpr Color col_w_1500{115, 196, 0};
  static constexpr Color col_w_300{76, 152, 1};
  static constexpr Color col_w_20{23, 150, 0};
  static constexpr Color col_w_1000{0, 145, 64};
  static constexpr Color col_w_150{0, 148, 132};
  static constexpr Color col_w_new{0, 105, 171};
  static constexpr Color col_w_10{38, 38, 188};
  static constexpr Color col_w_250{64, 0, 159};

  // The no-repeat list of building type 0..11, and the store key of each type.
  std::vector<std::string>& theme_list(int type);
  static constexpr std::array<const char*, 12> theme_keys{"zoo",   "kino",  "rest",  "bibi",
                                                          "sport", "train", "disco", "mgsch",
                                                          "fris",  "whaus", "ghaus", "mhaus"};

  void on_create() override;
  void on_alarm(int k) override;
};

// The vowel price of a wheel level.
double vowel_price_for_level(double level);

}  // namespace wt
