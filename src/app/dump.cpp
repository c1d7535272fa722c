#include "app/dump.h"

#include "app/back_key_guard.h"
#include "app/pause_watcher.h"
#include "board/board_layout.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/palette.h"
#include "round/charges_button.h"
#include "round/collect_button.h"
#include "round/result_panel.h"
#include "round/round_end.h"

namespace wt {

namespace {
nlohmann::json colour(Color c) { return nlohmann::json::array({c.r, c.g, c.b}); }
}  // namespace

nlohmann::json dump_state(Game& game) {
  using nlohmann::json;
  const GameState& g = game.state;
  json out;
  out["screen"] = screen_name(game.screen());
  out["frame"] = game.frame_number();
  json st;
  st["building_money"] = g.building_money;
  st["round_money"] = g.round_money;
  st["wheel_money"] = g.wheel_money;
  st["wheel_money_shown"] = g.wheel_money_shown;
  st["wheel_level"] = g.wheel_level;
  st["moves_left"] = g.moves_left;
  st["charges"] = g.charges;
  st["played_rounds"] = g.played_rounds;
  st["vowel_price"] = g.vowel_price;
  st["round_word"] = g.round_word;
  st["original_word"] = g.original_word;
  st["category_label"] = g.category_label;
  st["subcategory_label"] = g.subcategory_label;
  st["board_tiles"] = g.board_tiles.size();
  st["consonant_letters"] = g.consonant_letters;
  st["vowel_letters"] = g.vowel_letters;
  st["city_buildings"] = g.city_buildings.size();
  st["saved_buildings"] = g.saved_buildings;
  st["background_width"] = g.background_width;
  st["background_x"] = g.background_x;
  st["background_y"] = g.background_y;
  st["four_by_three"] = g.four_by_three;
  st["language"] = g.language;
  st["texts"] = g.texts.size();
  out["state"] = st;

  if (game_settings* s = game.room.find<game_settings>()) {
    json gj;
    gj["round_building_type"] = s->round_building_type;
    json lists = json::object();
    for (int t = 0; t < building_count; ++t) lists[game_settings::theme_keys[t]] = s->no_repeat_list(t);
    gj["no_repeat_lists"] = lists;
    gj["started"] = s->started;
    gj["footer_y"] = s->footer_y;
    gj["music_off"] = s->music_off;
    gj["effects_off"] = s->effects_off;
    json pal;
    pal["menu_purple"] = colour(palette::menu_purple);
    pal["menu_pink"] = colour(palette::menu_pink);
    pal["menu_orange"] = colour(palette::menu_orange);
    pal["menu_red"] = colour(palette::menu_red);
    pal["hud_orange"] = colour(palette::hud_orange);
    pal["category_green"] = colour(palette::category_green);
    pal["subcategory_red"] = colour(palette::subcategory_red);
    pal["solve_vowel_purple"] = colour(palette::solve_vowel_purple);
    pal["segment_extra_moves"] = colour(palette::segment_extra_moves);
    pal["segment_50"] = colour(palette::segment_50);
    pal["segment_vowel"] = colour(palette::segment_vowel);
    pal["segment_10_label"] = colour(palette::segment_10_label);
    pal["segment_1500"] = colour(palette::segment_1500);
    pal["segment_300"] = colour(palette::segment_300);
    pal["segment_20"] = colour(palette::segment_20);
    pal["segment_1000"] = colour(palette::segment_1000);
    pal["segment_150"] = colour(palette::segment_150);
    pal["segment_spin_again"] = colour(palette::segment_spin_again);
    pal["segment_10"] = colour(palette::segment_10);
    pal["segment_250"] = colour(palette::segment_250);
    gj["palette"] = pal;
    out["settings"] = gj;
  }
  json app = json::object();
  if (back_key_guard* d = game.room.find<back_key_guard>()) app["back_key_question_open"] = d->question_open;
  if (pause_watcher* c = game.room.find<pause_watcher>()) app["paused"] = c->paused;
  out["app"] = app;
  // The round end on the wheel screen: the result once judged, the dialogs, the charges button.
  if (game.screen() == Screen::wheel) {
    json round = json::object();
    if (const result_panel* r = game.room.find<result_panel>()) round["result_win"] = r->win;
    if (const collect_button* b = game.room.find<collect_button>()) round["collect_total"] = b->sum_total;
    round["leave_dialog_open"] = leave_dialog_open(game);
    round["no_consonant_dialog_open"] = no_consonant_dialog_open(game);
    if (const charges_button* b = game.room.find<charges_button>()) round["charges_button_shown"] = b->shown();
    out["round"] = round;
  }
  json kinds = json::object();
  for (const auto& [name, n] : game.room.census()) kinds[std::string(name)] = n;
  out["instances"] = kinds;
  // The board of the current round, once one is laid out.
  if (nlohmann::json tiles = board_tiles_json(game); !tiles.empty()) out["tiles"] = std::move(tiles);
  return out;
}

}  // namespace wt
