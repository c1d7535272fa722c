#pragma once
#include <map>
#include <string>
#include <string_view>

namespace wt {

class Game;
struct GameState;

// The interface language as a code the game can use in a file name: the OS code in lower case
// ("de_AT" and "DE" give "de"); anything that is not two or three ASCII letters gives "en".
std::string language_code(std::string_view os_language);

// The text table of a language file's contents: pairs of lines, key then text, a last key
// without its text line getting the empty text. Where a key repeats, the first text wins.
// Line ends may be "\n" or "\r\n"; a leading byte order mark is skipped.
std::map<std::string, std::string> parse_lang_text(std::string_view text);

// Fills Translation from "lang_" + Game_Lang + ".txt" of the data folder, read as pairs of
// lines (key, then text). Without that file Game_Lang becomes "en" and the English file is
// read. Where a key repeats, the first text wins. Without any file the table stays empty.
void loadLang(Game& game);
// The same on an explicit data folder (tests, tools).
void loadLang(GameState& gs, const std::string& data_dir);

// The text of a key; a key without a text gives "MISSING LANG:" + Game_Lang + " KEY:" + key.
std::string lang(const GameState& gs, std::string_view key);
std::string lang(const Game& game, std::string_view key);

}  // namespace wt
