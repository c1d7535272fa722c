#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

class Game;

// The pick of a round's word (first half of draw_and_lay_out_word): draws the next text of the
// theme `round_building_type` of game_settings from its no-repeat list, sets the category labels of the round
// (state.category_label and subcategory_label), sets state.round_word to the text as drawn and logs
// "SearchString: " + text. Returns the text exactly as stored. When the theme has no drawable
// word at all, the next theme that has one is used (and logged); "" for a round_building_type outside
// 0..11, or when no theme holds a single drawable word.
std::string pick_round_word(Game& game);

// Appends category + n + language for n = 1..count to `list`, in this order.
void append_run_keys(std::string_view category, std::string_view language, int count, std::vector<std::string>& list);

// The picker of one building type: draws the head of the shuffled no-repeat list (refilling
// an empty list first), sets the labels and returns the key's text, or nullopt when the theme
// store lacks the drawn key. Types outside 0..11 give nullopt and change nothing.
std::optional<std::string> pick_theme_word(Game& game, int type);

// The runs a theme's refill draws for the device language `device_lang`, in refill order:
// keys category + 1..count + language.
struct DrawnRun {
  std::string category, language;
  int count = 0;
};
std::vector<DrawnRun> refill_runs(int type, std::string_view device_lang);

// All keys a theme's refill draws, for the device language `device_lang` ("de" gives the
// German runs, anything else the English ones), in refill order.
std::vector<std::string> refill_keys(int type, std::string_view device_lang);

// The text keys of the labels a drawn key of building type `type` sets: {category, subcategory}.
struct LabelKeys {
  std::string category, subcategory;
};
LabelKeys label_keys(int type, std::string_view drawn_key);

// Write the non-empty no-repeat lists to "words.ini" / restore every list the file holds.
void save_no_repeat_lists(Game& game);
void load_no_repeat_lists(Game& game);

}  // namespace wt
