#pragma once
// For tests that read the project's own source tree (layer and direct-read checks) and plant
// small trees of their own to check the checks.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wt::test {

// The checkout's root: WT_SOURCE_DIR, which CTest sets, else the working folder.
inline std::filesystem::path source_root() {
  const char* dir = std::getenv("WT_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(".");
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Writes `text` to `file`, making its folders.
inline void plant(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace wt::test
