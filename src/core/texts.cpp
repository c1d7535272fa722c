#include "core/texts.h"

#include "engine/shipped_data.h"
#include "core/game.h"
#include "engine/text_util.h"

namespace wt {

std::string language_code(std::string_view os_language) {
  // The code becomes part of a file name: only letters may pass.
  std::string code;
  for (char c : os_language) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return "en";
    code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (code.size() < 2 || code.size() > 3) return "en";
  return code;
}

std::string text_file_name(std::string_view code) { return "lang_" + std::string(code) + ".txt"; }

namespace {
std::string lang_file(const std::string& code) { return std::string(shipped_data_folder) + text_file_name(code); }
}  // namespace

void load_texts(GameState& state, const ShippedData& shipped) {
  state.language = language_code(state.language);
  auto text = shipped.read(lang_file(state.language));
  if (!text) {
    state.language = "en";
    text = shipped.read(lang_file(state.language));
  }
  state.texts.clear();
  if (!text) return;  // not even English: every lookup shows its MISSING LANG text
  state.texts = parse_text_file(*text);
}

std::map<std::string, std::string> parse_text_file(std::string_view text) {
  // A byte order mark left by an editor must not become part of the first key.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines = string_split(text, "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the final line end
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  std::map<std::string, std::string> table;
  for (std::size_t i = 0; i < lines.size(); i += 2)
    table.emplace(std::move(lines[i]), i + 1 < lines.size() ? std::move(lines[i + 1]) : std::string());
  return table;
}

void load_texts(Game& game) { load_texts(game.state, game.files.shipped()); }

std::string text_for(const GameState& state, std::string_view key) {
  if (auto it = state.texts.find(std::string(key)); it != state.texts.end()) return it->second;
  return "MISSING LANG:" + state.language + " KEY:" + std::string(key);
}

std::string text_for(const Game& game, std::string_view key) { return text_for(game.state, key); }

}  // namespace wt
