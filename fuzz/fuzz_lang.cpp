// Language files ship with the game but may be edited or truncated on a device: any bytes must
// give a table, and every key the table holds must look up its own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/game_state.h"
#include "shell/lang.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  wt::GameState gs;
  gs.Translation = wt::parse_lang_text(text);
  for (const auto& [key, value] : gs.Translation)
    if (wt::lang(gs, key) != value) std::abort();
  const std::string code = wt::language_code(text);
  if (code.size() < 2 || code.size() > 3) std::abort();
  for (char c : code)
    if (c < 'a' || c > 'z') std::abort();  // the code becomes part of a file name
  return 0;
}
