// Language files ship with the game but may be edited or truncated on a device: any bytes must
// give a table, and every key the table holds must look up its own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/game_state.h"
#include "core/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  wt::GameState state;
  state.texts = wt::parse_text_file(text);
  for (const auto& [key, value] : state.texts)
    if (wt::text_for(state, key) != value) std::abort();
  const std::string code = wt::language_code(text);
  if (code.size() < 2 || code.size() > 3) std::abort();
  for (char c : code)
    if (c < 'a' || c > 'z') std::abort();  // the code becomes part of a file name
  return 0;
}
