#include "shell/lang.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/game.h"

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
  auto lines = read_lines(file);
  if (!lines) return;  // not even English: every lookup shows its MISSING LANG text
  // A byte order mark left by an editor must not become part of the first key.
  if (!lines->empty() && lines->front().starts_with("\xEF\xBB\xBF")) lines->front().erase(0, 3);
  for (std::size_t i = 0; i < lines->size(); i += 2) {
    const std::string& key = (*lines)[i];
    std::string text = i + 1 < lines->size() ? (*lines)[i + 1] : std::string();
    gs.Translation.emplace(key, std::move(text));
  }
}

void loadLang(Game& game) { loadLang(game.gs, game.files.data_dir().string()); }

std::string lang(const GameState& gs, std::string_view key) {
  if (auto it = gs.Translation.find(std::string(key)); it != gs.Translation.end()) return it->second;
  return "MISSING LANG:" + gs.Game_Lang + " KEY:" + std::string(key);
}

std::string lang(const Game& game, std::string_view key) { return lang(game.gs, key); }

}  // namespace wt
