#pragma once
// The game executable the tests run: the one the environment names, else the one beside the
// test program.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace wt::test {

inline std::string game_binary() {
  if (const char* env = std::getenv("WT_BINARY"); env && *env) return env;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path() / "wheeltown").string();
}

}  // namespace wt::test
