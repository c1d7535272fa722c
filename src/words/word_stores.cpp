/*
 * Turns the shipped word files into flat maps from key to text, one per theme, which the word draw
 * looks its keys up in. build_theme_stores reads each word file, reduces it with build_theme_store
 * and writes the result to the save folder, and load_theme_store reads one back by building type.
 * The theme table ties the steps together.
 */
#include "words/word_stores.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/files.h"
#include "core/game.h"

namespace wt {

// The position in the table is the building type, 0 to 11, and the pickers in word_select.cpp use
// the same order, so moving a row would pair a picker with another theme's words. A run that a
// picker draws must be listed here too, or its keys never reach the store. The order of runs
// within a row does not matter.
const std::array<ThemeWords, 12>& theme_words() {
  static const std::array<ThemeWords, 12> themes{{
      {"zoo.ini", "Zoo", {{"tier", "de"}, {"tier", "en"}}, "zoo_hash.ini"},
      {"kino.ini", "Kino", {{"star", "be"}, {"film", "de"}, {"film", "en"}, {"film", "be"}}, "kino_hash.ini"},
      {"restaurant.ini",
       "Restaurant",
       {{"speise", "de"}, {"speise", "en"}, {"zutat", "en"}, {"zutat", "de"}},
       "restaurant_hash.ini"},
      {"bibliothek.ini", "Bibliothek", {{"author", "be"}, {"buch", "de"}, {"buch", "en"}}, "bibliothek_hash.ini"},
      {"sportplatz.ini", "Sportplatz", {{"sport", "de"}, {"sport", "en"}, {"sportler", "be"}}, "sportplatz_hash.ini"},
      {"bahnhof.ini",
       "Bahnhof",
       {{"stadt", "de"},
        {"stadt", "en"},
        {"stadt", "be"},
        {"sight", "de"},
        {"sight", "en"},
        {"sight", "be"},
        {"land", "de"},
        {"land", "en"}},
       "bahnhof_hash.ini"},
      {"disko.ini", "Disko", {{"band", "be"}, {"lied", "be"}}, "disko_hash.ini"},
      {"musikgeschaeft.ini", "Musikgeschaeft", {{"instrument", "de"}, {"instrument", "en"}}, "musikgeschaeft_hash.ini"},
      {"friseur.ini", "Friseur", {{"model", "be"}, {"musiker", "be"}}, "friseur_hash.ini"},
      {"wohnhaus.ini", "Wohnhaus", {{"haus", "de"}, {"haus", "en"}}, "wohnhaus_hash.ini"},
      {"gaertnerei.ini",
       "Gaertnerei",
       {{"obst", "de"}, {"obst", "en"}, {"pflanze", "de"}, {"pflanze", "en"}},
       "gaertnerei_hash.ini"},
      {"moebelhaus.ini", "Moebelhaus", {{"moebel", "de"}, {"moebel", "en"}}, "moebelhaus_hash.ini"},
  }};
  return themes;
}

// Gives an empty object when the section is missing or no run has a number 1. The index borrows
// its keys and values from word_file, while the store receives copies of the texts.
nlohmann::json build_theme_store(const IniFile& word_file, const ThemeWords& theme) {
  nlohmann::json store = nlohmann::json::object();
  // The section indexed once: a word file holds hundreds of keys.
  std::unordered_map<std::string_view, const std::string*> section;
  for (const auto& [name, entries] : word_file.sections())
    if (name == theme.section) {
      // emplace keeps the first value should a key come twice.
      for (const auto& [key, value] : entries) section.emplace(key, &value);
      break;
    }
  for (const WordRun& run : theme.runs) {
    // A run ends at its first missing number: later keys are unreachable.
    for (int n = 1;; ++n) {
      const std::string key = std::string(run.category) + std::to_string(n) + std::string(run.language);
      const auto it = section.find(key);
      // With tier1de, tier2de and tier4de present, the search for tier3de fails and tier4de stays
      // out of the store.
      if (it == section.end()) break;
      store[key] = *it->second;
    }
  }
  return store;
}

// Each theme stands alone: a failed read or write is logged and the loop goes on to the next.
void build_theme_stores(Game& game) {
  for (const ThemeWords& theme : theme_words()) {
    const auto store_path = game.files.save(theme.store);
    auto word_file = game.files.read_data_ini(theme.word_file);
    if (!word_file) {
      // Without its word file a rebuild would only empty a store that may still be good.
      game.log("Word file " + std::string(theme.word_file) + " unreadable; keeping " + std::string(theme.store));
      continue;
    }
    nlohmann::json store = build_theme_store(*word_file, theme);
    // An empty result is written just when no store exists yet, so it cannot replace one that
    // holds words.
    if (store.empty() && Files::exists(store_path)) {
      game.log("Word file " + std::string(theme.word_file) + " holds no entries; keeping " + std::string(theme.store));
      continue;
    }
    if (!game.files.write_map(store_path, store)) game.log("Could not write " + std::string(theme.store));
    // The shipped word files stay where they are: the data folder is read-only, and a later
    // rebuild (save file lost) needs them.
  }
}

// On nullopt the caller in word_select.cpp builds the same map from the shipped word file.
std::optional<nlohmann::json> load_theme_store(Game& game, int type) {
  if (type < 0 || type > 11) return std::nullopt;
  return game.files.read_map(game.files.save(theme_words()[static_cast<std::size_t>(type)].store));
}

}  // namespace wt
