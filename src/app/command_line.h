#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/options.h"

namespace wt {

// Parses the command line; on a bad argument returns nullopt with a message in `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage_text();

}  // namespace wt
