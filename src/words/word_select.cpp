#include "words/word_select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/portable_random.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "words/word_stores.h"

namespace wt {
namespace {

// A refill run of a picker. A run with `device` set takes the device's language and the
// count for it; the others are "be" runs with one count.
struct RefillRun {
  std::string_view category;
  bool device;
  int count_de;
  int count_en;
};
constexpr RefillRun be(std::string_view c, int n) { return {c, false, n, n}; }
constexpr RefillRun dev(std::string_view c, int de, int en) { return {c, true, de, en}; }

// subcategory: the first rule whose category word the drawn key contains; else the last key.
struct LabelRule {
  std::string_view contains;  // empty: always
  std::string_view key;
};

struct Picker {
  std::vector<RefillRun> runs;
  std::vector<LabelRule> labels;
};

const std::array<Picker, 12>& pickers() {
  static const std::array<Picker, 12> table{{
      {{dev("tier", 97, 70)}, {{"", "theme100"}}},
      {{be("star", 58), be("film", 34), dev("film", 19, 21)}, {{"star", "theme101"}, {"", "theme21"}}},
      {{dev("zutat", 151, 83), dev("speise", 40, 26)}, {{"zutat", "theme12"}, {"", "theme22"}}},
      {{be("author", 36), dev("buch", 95, 96)}, {{"author", "theme13"}, {"", "theme23"}}},
      {{be("sportler", 25), dev("sport", 66, 51)}, {{"sportler", "theme24"}, {"", "theme14"}}},
      {{be("stadt", 3), be("sight", 23), dev("stadt", 21, 21), dev("sight", 8, 12), dev("land", 31, 23)},
       {{"stadt", "theme15"}, {"sight", "theme25"}, {"land", "theme35"}}},
      {{be("band", 19), be("lied", 55)}, {{"band", "theme16"}, {"", "theme26"}}},
      {{dev("instrument", 76, 50)}, {{"", "theme17"}}},
      {{be("musiker", 46), be("model", 19)}, {{"musiker", "theme18"}, {"", "theme28"}}},
      {{dev("haus", 54, 43)}, {{"", "theme19"}}},
      {{dev("obst", 35, 35), dev("pflanze", 28, 19)}, {{"obst", "theme110"}, {"", "theme210"}}},
      {{dev("moebel", 43, 27)}, {{"", "theme111"}}},
  }};
  return table;
}

bool valid_type(int type) { return type >= 0 && type <= 11; }

// The word lists tell German apart from every other language; "de_AT" counts as German.
std::string device_language(Game& game) { return language_code(game.platform.language()) == "de" ? "de" : "en"; }

// The theme store, or when it cannot be read (save folder lost or unwritable) the same map
// built from the shipped word file, so a round stays playable.
std::optional<nlohmann::json> store_or_shipped(Game& game, int type) {
  if (auto store = load_theme_store(game, type)) return store;
  const ThemeWords& theme = theme_words()[static_cast<std::size_t>(type)];
  auto file = game.files.read_data_ini(theme.word_file);
  if (!file) return std::nullopt;
  game.log("Theme store " + std::string(theme.store) + " unreadable; reading " + std::string(theme.word_file));
  return build_theme_store(*file, theme);
}

// One draw from an already loaded store: the picker's steps 2 to 5.
std::optional<std::string> draw(Game& game, int type, const nlohmann::json& store) {
  std::vector<std::string>& list = game.settings_object().no_repeat_list(type);
  if (list.empty()) list = refill_keys(type, device_language(game));
  if (list.empty()) return std::nullopt;
  draw_shuffle(list.begin(), list.end(), game.rng());
  const std::string key = list.front();
  list.erase(list.begin());

  std::optional<std::string> text;
  if (auto it = store.find(key); it != store.end() && it->is_string()) text = it->get<std::string>();

  const LabelKeys keys = label_keys(type, key);
  game.state.category_label = text_for(game, keys.category);
  game.state.subcategory_label = text_for(game, keys.subcategory);
  return text;
}

// Draws from one theme until a key gives a text. The bound (what is left of the list plus a
// whole refill) covers every key the picker can draw, so a store holding none of them ends
// the loop instead of hanging the round. An unreadable store leaves the list untouched.
std::optional<std::string> draw_bounded(Game& game, int type) {
  auto store = store_or_shipped(game, type);
  if (!store) return std::nullopt;
  const std::size_t bound =
      game.settings_object().no_repeat_list(type).size() + refill_keys(type, device_language(game)).size();
  for (std::size_t i = 0; i < bound; ++i) {
    auto text = draw(game, type, *store);
    // An empty entry ("tier5de=") would start a round without a board: draw again.
    if (text && !text->empty()) return text;
  }
  return std::nullopt;
}

}  // namespace

void append_run_keys(std::string_view category, std::string_view language, int count, std::vector<std::string>& list) {
  for (int n = 1; n <= count; ++n) list.push_back(std::string(category) + std::to_string(n) + std::string(language));
}

std::vector<DrawnRun> refill_runs(int type, std::string_view device_lang) {
  std::vector<DrawnRun> runs;
  if (!valid_type(type)) return runs;
  const bool de = device_lang == "de";
  for (const RefillRun& run : pickers()[static_cast<std::size_t>(type)].runs)
    runs.push_back(
        {std::string(run.category), run.device ? (de ? "de" : "en") : "be", de ? run.count_de : run.count_en});
  return runs;
}

std::vector<std::string> refill_keys(int type, std::string_view device_lang) {
  std::vector<std::string> keys;
  for (const DrawnRun& run : refill_runs(type, device_lang))
    append_run_keys(run.category, run.language, run.count, keys);
  return keys;
}

LabelKeys label_keys(int type, std::string_view drawn_key) {
  if (!valid_type(type)) return {};
  const Picker& p = pickers()[static_cast<std::size_t>(type)];
  LabelKeys out{"bname" + std::to_string(type), std::string(p.labels.back().key)};
  for (const LabelRule& rule : p.labels)
    if (rule.contains.empty() || drawn_key.find(rule.contains) != std::string_view::npos) {
      out.subcategory = rule.key;
      break;
    }
  return out;
}

std::optional<std::string> pick_theme_word(Game& game, int type) {
  if (!valid_type(type)) return std::nullopt;
  const auto store = store_or_shipped(game, type);
  return draw(game, type, store ? *store : nlohmann::json::object());
}

std::string pick_round_word(Game& game) {
  game.state.round_word.clear();
  const double b = game.settings_object().round_building_type;
  if (!(b >= 0 && b <= 11 && b == std::floor(b))) return {};
  const int type = static_cast<int>(b);

  std::optional<std::string> text = draw_bounded(game, type);
  for (int step = 1; !text && step < 12; ++step) {
    const int other = (type + step) % 12;
    text = draw_bounded(game, other);
    if (text)
      game.log("No drawable word in theme " + std::to_string(type) + "; drawing from theme " + std::to_string(other));
  }
  if (!text) {
    game.log("No drawable word in any theme");
    return {};
  }
  game.state.round_word = *text;
  game.log_unsaved("SearchString: " + *text);
  // Written with the draw, so that a kill or a plain exit never offers this word again.
  save_no_repeat_lists(game);
  return *text;
}

void save_no_repeat_lists(Game& game) {
  game_settings& settings = game.settings_object();
  nlohmann::json map = nlohmann::json::object();
  for (int type = 0; type < 12; ++type) {
    const auto& list = settings.no_repeat_list(type);
    if (!list.empty()) map[game_settings::theme_keys[static_cast<std::size_t>(type)]] = list;
  }
  if (!game.files.write_map(game.files.save("words.ini"), map)) game.log("Could not write words.ini");
}

void load_no_repeat_lists(Game& game) {
  game_settings& settings = game.settings_object();
  const auto path = game.files.save("words.ini");
  // Anything in its place (a folder, a link) is read, so that it is set aside like a damaged file.
  if (!Files::present(path)) return;
  const auto map = game.files.read_map(path);
  if (!map) {
    game.log("words.ini unreadable; keeping the word lists");
    return;
  }
  for (int type = 0; type < 12; ++type) {
    const auto it = map->find(game_settings::theme_keys[static_cast<std::size_t>(type)]);
    if (it == map->end() || !it->is_array()) continue;
    if (!std::all_of(it->begin(), it->end(), [](const nlohmann::json& k) { return k.is_string(); })) continue;
    settings.no_repeat_list(type) = it->get<std::vector<std::string>>();
  }
}

}  // namespace wt
