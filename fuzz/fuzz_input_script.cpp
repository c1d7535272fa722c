// The input-file parser and the command line must survive any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/options.h"
#include "engine/text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string err;
  // Each event the parser accepts is formatted as well, so the writer meets whatever values the
  // parser lets through.
  if (auto ev = wt::parse_input_script(text, err))
    for (const auto& e : *ev) (void)wt::format_script_event(e);
  // The same bytes serve again as a command line, split at single blanks into arguments.
  std::vector<std::string> args = wt::string_split(text, " ");
  (void)wt::parse_options(args, err);
  return 0;
}
