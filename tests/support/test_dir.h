#pragma once
// A fresh folder for one test, named after the test and the process so that tests running
// side by side (ctest -j) never share one.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wt::test {

// The folders a test process made, removed when it ends, whether its test passed or failed
// (ctest runs one test a process). A process that crashed leaves its folder behind; the next
// run of the same test removes it (below).
struct TestDirs {
  std::vector<std::filesystem::path> made;
  ~TestDirs() {
    std::error_code ec;
    for (const auto& d : made) std::filesystem::remove_all(d, ec);
  }
};
inline TestDirs& test_dirs() {
  static TestDirs dirs;
  return dirs;
}

// Folders "<name>_<pid>" of processes that no longer run.
inline void remove_dead_runs_dirs(const std::string& name) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
    const std::string f = e.path().filename().string();
    if (f.size() <= name.size() + 1 || f.compare(0, name.size() + 1, name + "_") != 0) continue;
    const std::string pid = f.substr(name.size() + 1);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const long n = std::stol(pid);
    if (n > 0 && ::kill(static_cast<pid_t>(n), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(e.path(), ec);
  }
}

inline std::filesystem::path fresh_test_dir(std::string_view prefix) {
  std::string name(prefix);
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    name += std::string("_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  remove_dead_runs_dirs(name);
  const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  test_dirs().made.push_back(dir);
  return dir;
}

}  // namespace wt::test
