#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/shipped_data.h"

namespace wt {

class Game;
struct GameState;

// The interface language as a code the game can use in a file name: the OS code in lower case
// ("de_AT" and "DE" give "de"); anything that is not two or three ASCII letters gives "en".
std::string language_code(std::string_view os_language);

// The languages the game ships a text file for; English is the fallback of all others.
inline constexpr std::array<std::string_view, 2> shipped_languages{"en", "de"};
// "lang_" + code + ".txt", the text file of a language in the data folder.
std::string text_file_name(std::string_view code);

// The text table of a language file's contents: pairs of lines, key then text, a last key
// without its text line getting the empty text. Where a key repeats, the first text wins.
// Line ends may be "\n" or "\r\n"; a leading byte order mark is skipped.
std::map<std::string, std::string> parse_text_file(std::string_view text);

// Fills texts from "lang_" + language + ".txt" of the shipped data folder, read as pairs of
// lines (key, then text). Without a readable file of that language, language becomes "en"
// and the English file is read. Where a key repeats, the first text wins. Without any file
// the table stays empty.
void load_texts(Game& game);
// The same from the given shipped files (tests, tools).
void load_texts(GameState& state, const ShippedData& shipped);

// The text of a key; a key without a text gives "MISSING LANG:" + language + " KEY:" + key.
std::string text_for(const GameState& state, std::string_view key);
std::string text_for(const Game& game, std::string_view key);

}  // namespace wt
