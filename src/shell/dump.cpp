/*
 * Builds one JSON object that describes the running game: screen and frame, the shared state
 * fields, the settings, play room and shell objects found in the room, a count of instances by
 * kind, and the board. Objects that are absent leave their keys out instead of writing placeholder
 * values, so a reader has to test for gg_settings, play_room and tiles before using them.
 */
#include "shell/dump.h"

#include "board/board_layout.h"
#include "platform/game.h"
#include "shell/Device_Closeapp.h"
#include "shell/calc_time.h"
#include "shell/gg_settings.h"
#include "shell/play_room.h"

namespace wt {

namespace {
// Written as three numbers, for example [121, 24, 95] for col_m_lila.
nlohmann::json colour(Color c) { return nlohmann::json::array({c.r, c.g, c.b}); }
}  // namespace

nlohmann::json dump_state(Game& game) {
  using nlohmann::json;
  const GameState& g = game.gs;
  json out;
  out["screen"] = screen_name(game.screen());
  out["frame"] = game.frame_number();
  json st;
  st["money_buildings"] = g.money_buildings;
  st["money_buildings_tmp"] = g.money_buildings_tmp;
  st["money_happy_wheel"] = g.money_happy_wheel;
  st["money_happy_wheel_show"] = g.money_happy_wheel_show;
  st["happy_wheel_lvl"] = g.happy_wheel_lvl;
  st["ask_times"] = g.ask_times;
  st["Power_Up"] = g.Power_Up;
  st["played_games"] = g.played_games;
  st["vocal_cost"] = g.vocal_cost;
  st["search_word"] = g.search_word;
  st["original_sw"] = g.original_sw;
  // Only the number of entries goes out, here and for building_inst and Translation; kons_list,
  // vokal_list and buildings_map are written in full.
  st["list_search_id"] = g.list_search_id.size();
  st["kons_list"] = g.kons_list;
  st["vokal_list"] = g.vokal_list;
  st["building_inst"] = g.building_inst.size();
  st["buildings_map"] = g.buildings_map;
  st["BgScaledWidth"] = g.BgScaledWidth;
  st["BgXoffset"] = g.BgXoffset;
  st["BgYoffset"] = g.BgYoffset;
  st["ratio_43"] = g.ratio_43;
  st["Game_Lang"] = g.Game_Lang;
  st["Translation"] = g.Translation.size();
  // The assignment copies st, so a field added to st after this line would not reach the output.
  out["state"] = st;

  if (gg_settings* s = game.room.find<gg_settings>()) {
    json gj;
    gj["btype"] = s->btype;
    // The position in names is the type handed to theme_list, so both tables must keep the same
    // order: index 3 writes list_bibi.
    static const char* names[12] = {"list_zoo",   "list_kino",  "list_rest",  "list_bibi",
                                    "list_sport", "list_train", "list_disco", "list_mgsch",
                                    "list_fris",  "list_whaus", "list_ghaus", "list_mhaus"};
    for (int t = 0; t < 12; ++t) gj[names[t]] = s->theme_list(t);
    gj["game_started"] = s->game_started;
    gj["footery"] = s->footery;
    gj["music_off"] = s->music_off;
    gj["effects_off"] = s->effects_off;
    // The colours are static constants of the class, so they do not depend on the instance found.
    json pal;
    pal["col_m_lila"] = colour(gg_settings::col_m_lila);
    pal["col_m_pink"] = colour(gg_settings::col_m_pink);
    pal["col_m_orange"] = colour(gg_settings::col_m_orange);
    pal["col_m_rot"] = colour(gg_settings::col_m_rot);
    pal["col_w_orange"] = colour(gg_settings::col_w_orange);
    pal["col_w_green"] = colour(gg_settings::col_w_green);
    pal["col_w_red"] = colour(gg_settings::col_w_red);
    pal["col_w_lila"] = colour(gg_settings::col_w_lila);
    pal["col_w_zuge"] = colour(gg_settings::col_w_zuge);
    pal["col_w_50"] = colour(gg_settings::col_w_50);
    pal["col_w_voc"] = colour(gg_settings::col_w_voc);
    pal["col_w_br"] = colour(gg_settings::col_w_br);
    pal["col_w_1500"] = colour(gg_settings::col_w_1500);
    pal["col_w_300"] = colour(gg_settings::col_w_300);
    pal["col_w_20"] = colour(gg_settings::col_w_20);
    pal["col_w_1000"] = colour(gg_settings::col_w_1000);
    pal["col_w_150"] = colour(gg_settings::col_w_150);
    pal["col_w_new"] = colour(gg_settings::col_w_new);
    pal["col_w_10"] = colour(gg_settings::col_w_10);
    pal["col_w_250"] = colour(gg_settings::col_w_250);
    gj["palette"] = pal;
    out["gg_settings"] = gj;
  }
  // The braces become an object, not an array, because each inner pair starts with a string.
  if (play_room* pr = game.room.find<play_room>()) out["play_room"] = {{"kat", pr->kat}, {"kat_spez", pr->kat_spez}};
  // Starts as an empty object, since a default json value would be written as null when neither
  // object below exists.
  json shell = json::object();
  if (Device_Closeapp* d = game.room.find<Device_Closeapp>()) shell["back_key_dialog_open"] = d->is_open;
  if (calc_time* c = game.room.find<calc_time>()) shell["go_to_pause"] = c->go_to_pause;
  out["shell"] = shell;
  json kinds = json::object();
  for (const auto& [name, n] : game.room.census()) kinds[std::string(name)] = n;
  out["instances"] = kinds;
  // The board of the current round, once one is laid out.
  if (nlohmann::json tiles = board_tiles_json(game); !tiles.empty()) out["tiles"] = std::move(tiles);
  return out;
}

}  // namespace wt
