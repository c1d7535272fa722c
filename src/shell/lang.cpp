#include "shell/lang.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/game.h"
#include "platform/text_util.h"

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

namespace {
std::filesystem::path lang_file(const std::string& data_dir, const std::string& code) {
  return std::filesystem::path(data_dir) / ("lang_" + code + ".txt");
}
}  // namespace

void loadLang(GameState& gs, const std::string& data_dir) {
  gs.Game_Lang = language_code(gs.Game_Lang);
  std::filesystem::path file = lang_file(data_dir, gs.Game_Lang);
  if (!Files::exists(file)) {
    gs.Game_Lang = "en";
    file = lang_file(data_dir, gs.Game_Lang);
  }
  gs.Translation.clear();
  auto text = read_file(file);
  if (!text) return;  // not even English: every lookup shows its MISSING LANG text
  gs.Translation = parse_lang_text(*text);
}

std::map<std::string, std::string> parse_lang_text(std::string_view text) {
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

void loadLang(Game& game) { loadLang(game.gs, game.files.data_dir().string()); }

std::string lang(const GameState& gs, std::string_view key) {
  if (auto it = gs.Translation.find(std::string(key)); it != gs.Translation.end()) return it->second;
  return "MISSING LANG:" + gs.Game_Lang + " KEY:" + std::string(key);
}

std::string lang(const Game& game, std::string_view key) { return lang(game.gs, key); }

}  // namespace wt
