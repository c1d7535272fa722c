/*
 * Builds one JSON object that describes the running game, for tests and input scripts to read.
 * dump_state() copies the game state and settings, then looks up objects in the room and adds
 * sections for what it finds: the app's popups, the round end, instance counts, tap areas,
 * buildings, board, wheel and ads. Several sections and keys appear only when their object or
 * screen exists, so a reader must treat a missing key as "not there" rather than as false or zero.
 * The default nlohmann object sorts its keys, so the order of the assignments does not show in the
 * output.
 */
#include "app/dump.h"

#include "ads/ads_dump.h"
#include "app/back_key_guard.h"
#include "app/pause_popup.h"
#include "app/pause_watcher.h"
#include "app/start_screen.h"
#include "city/tutorial_panel.h"
#include "board/board_layout.h"
#include "city/building.h"
#include "city/payout_marker.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/palette.h"
#include "engine/tap_dispatcher.h"

#include <algorithm>
#include "guess/guess_dump.h"
#include "wheel/wheel.h"
#include "round/charges_button.h"
#include "round/collect_button.h"
#include "round/result_panel.h"
#include "round/round_end.h"

namespace wt {

namespace {
// A colour becomes a three-element array in the order red, green, blue.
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
  // Only the number of tiles goes here; their contents follow under "tiles" once a board is laid
  // out.
  st["board_tiles"] = g.board_tiles.size();
  st["consonant_letters"] = g.consonant_letters;
  st["vowel_letters"] = g.vowel_letters;
  st["city_buildings"] = g.city_buildings.size();
  st["saved_buildings"] = g.saved_buildings;
  st["background_width"] = g.background_width;
  st["background_x"] = g.background_x;
  st["background_y"] = g.background_y;
  // Written as the number 1 or 0, not as a JSON boolean.
  st["four_by_three"] = g.four_by_three ? 1 : 0;
  st["safe_area"] = {{"top", g.safe_area.top},
                     {"bottom", g.safe_area.bottom},
                     {"left", g.safe_area.left},
                     {"right", g.safe_area.right}};
  st["language"] = g.language;
  st["texts"] = g.texts.size();
  out["state"] = st;

  {
    game_settings& s = game.settings_object();
    json gj;
    gj["round_building_type"] = s.round_building_type;
    json lists = json::object();
    // The same index picks the key and the list, so theme_keys must hold building_count names in
    // the order no_repeat_list() uses.
    for (int t = 0; t < building_count; ++t) lists[game_settings::theme_keys[t]] = s.no_repeat_list(t);
    gj["no_repeat_lists"] = lists;
    gj["started"] = s.started;
    gj["footer_y"] = s.footer_y;
    gj["music_off"] = s.music_off;
    gj["effects_off"] = s.effects_off;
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
  if (back_key_guard* d = game.room.find<back_key_guard>())
    app["back_key_question_open"] = d->question_open ? 1 : 0;  // the dump keeps its 1 and 0
  // Without a pause_watcher in the room the key is left out, which is different from "paused"
  // being false.
  if (pause_watcher* c = game.room.find<pause_watcher>()) app["paused"] = c->paused;
  app["start_screen"] = game.room.exists<start_screen>();
  app["tutorial"] = game.room.exists<tutorial_panel>();
  if (const pause_popup* p = game.room.find<pause_popup>()) {
    // Indexed by the popup's phase, so the names must stay in the order of that enum. A phase
    // added there needs a name here, or the lookup would run past the end of the array.
    static constexpr const char* phases[] = {"sliding_in", "open", "sliding_out"};
    app["pause_popup"] = phases[static_cast<int>(p->phase)];
  } else {
    app["pause_popup"] = "closed";
  }
  out["app"] = app;
  // The round end on the wheel screen: the result once judged, the dialogs, the charges button.
  if (game.screen() == Screen::wheel) {
    json round = json::object();
    // "result_win" and "collect_total" exist only while their objects do; the two dialog flags are
    // written on every dump of the wheel screen.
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
  // Where a tap lands: every instance of a tappable kind with its tap area in logical units,
  // lowest depth (the one that wins a tap) first. Input files take their positions from here.
  std::vector<std::pair<double, json>> areas;
  game.room.each([&](Instance& inst) {
    // Instances of unregistered kinds and those without a collision box are left out, as neither
    // offers a tap area.
    if (!is_registered_tappable(game, inst.kind())) return;
    const auto box = inst.collision_box();
    if (!box) return;
    json a;
    a["kind"] = std::string(inst.kind_name());
    a["x"] = inst.x;
    a["y"] = inst.y;
    a["depth"] = inst.depth;
    a["area"] = json::array({box->left, box->top, box->right, box->bottom});
    // The midpoint of the box, which need not be the instance's own x and y: a box from 100 to 300
    // across and 40 to 120 down gives [200, 80].
    a["centre"] = json::array({(box->left + box->right) / 2, (box->top + box->bottom) / 2});
    areas.emplace_back(inst.depth, std::move(a));
  });
  // The depth travels beside the JSON as a plain number to sort by. A stable sort keeps instances
  // of equal depth in the order the room listed them.
  std::stable_sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  json tap_areas = json::array();
  for (auto& [depth, a] : areas) tap_areas.push_back(std::move(a));
  out["tap_areas"] = std::move(tap_areas);
  // The city's buildings by type, with their payout state and any marker waiting to be tapped.
  if (!g.city_buildings.empty()) {
    json list = json::array();
    for (InstanceId id : g.city_buildings) {
      const building* b = game.room.get<building>(id);
      // An id that no longer leads to a building is skipped, so this list can be shorter than the
      // "city_buildings" count in the state section.
      if (!b) continue;
      json bj;
      bj["type"] = b->building_type;
      bj["owned"] = b->owned;
      bj["level"] = b->level;
      bj["income"] = b->income;
      bj["payout_waiting"] = b->payout;
      bj["payout_progress"] = b->payout_fraction();
      // Markers are matched to buildings by type, and collected ones are passed over. If several
      // still match, the last one visited is the one reported; with none, the building has no
      // "marker" key.
      for (const payout_marker* m : game.room.all<payout_marker>())
        if (m->building_type == b->building_type && !m->collected)
          bj["marker"] = {{"x", m->x}, {"y", m->y}, {"amount", m->amount}};
      list.push_back(std::move(bj));
    }
    out["buildings"] = std::move(list);
  }
  // The board of the current round, once one is laid out.
  if (nlohmann::json tiles = board_tiles_json(game); !tiles.empty()) {
    out["tiles"] = std::move(tiles);
    out["turn"] = turn_json(game);
  }
  if (nlohmann::json w = wheel_json(game); !w.empty()) out["wheel"] = std::move(w);
  out["ads"] = ads_json(game);
  return out;
}

}  // namespace wt
