/*
 * Reads shipped files as INI data or as lines without their line ends, passing on a failed read as
 * nullopt, and checks that a name is a plain relative path.
 */
#include "engine/shipped_data.h"

#include <algorithm>

#include "engine/text_util.h"

namespace wt {

std::optional<IniFile> ShippedData::read_ini(std::string_view name) const {
  auto text = read(name);
  if (!text) return std::nullopt;
  return IniFile::parse(*text);
}

std::optional<std::vector<std::string>> ShippedData::read_lines(std::string_view name) const {
  auto text = read(name);
  if (!text) return std::nullopt;
  std::vector<std::string> lines = string_split(*text, "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the final line end
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

bool valid_shipped_name(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (char c : name)
    if (c == '\\' || c == '\0') return false;
  std::size_t start = 0;
  // The <= gives a trailing slash one more pass: for "a/", start reaches 2, the size, and the
  // empty part is rejected.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace wt
