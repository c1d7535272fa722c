#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace wt {

class Game;
class IniFile;

// One run of a word file: the keys category + 1, 2, 3 ... + language, ending at the first
// missing number.
struct WordRun {
  std::string_view category;
  std::string_view language;  // "de", "en" or "be"
};

// A building theme's word data: the shipped word file, its section, its runs in reading order
// and the name of the encrypted store built from it in the save folder.
struct ThemeWords {
  std::string_view word_file;
  std::string_view section;
  std::vector<WordRun> runs;
  std::string_view store;
};

// The twelve themes by building type index 0..11.
const std::array<ThemeWords, 12>& theme_words();

// The store of one theme built from its parsed word file: exactly the entries of its runs.
nlohmann::json build_theme_store(const IniFile& word_file, const ThemeWords& theme);

// Builds all twelve theme stores from the shipped word files (first start). A theme whose
// word file cannot be read keeps the store it already has. The shipped files stay in place.
void build_theme_stores(Game& game);

// The theme store of building type 0..11; nullopt when it is missing, unreadable or the type
// is out of range.
std::optional<nlohmann::json> load_theme_store(Game& game, int type);

}  // namespace wt
