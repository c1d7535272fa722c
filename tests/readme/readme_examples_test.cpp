// Every command and every input file the README shows runs as written: the game's own lines
// with this build's executable, each in a folder of its own (and a player's folder there too,
// so nothing lands in the real one). Left out, by name: the scripts that build and start the
// game in a window or run for hours, and the test command, which is this suite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/game_binary.h"
#include "support/test_dir.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

// What the test does not run, and why.
const std::map<std::string, std::string> left_out = {
    {"scripts/play", "builds the game and opens a window for a person to play in"},
    {"scripts/soak", "the long runs: hours on the sanitizer build"},
    {"scripts/test", "the test suite itself, this test included"},
};

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path readme_path() {
  const char* src = std::getenv("WT_SOURCE_DIR");
  return fs::path(src ? src : ".") / "README.md";
}

// The fenced blocks of the README, in order.
std::vector<std::string> code_blocks(const std::string& text) {
  std::vector<std::string> blocks;
  std::istringstream in(text);
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      if (inside) blocks.push_back(block);
      inside = !inside;
      block.clear();
      continue;
    }
    if (inside) block += line + "\n";
  }
  return blocks;
}

std::string without_comment(const std::string& line) {
  const auto hash = line.find('#');
  std::string s = hash == std::string::npos ? line : line.substr(0, hash);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

std::string squeezed(const std::string& s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = true;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

struct Result {
  int code = -1;
  std::string err;
};

// Runs `args` after the game's executable in `dir`, with the player's folder inside `dir`.
Result run_game(const fs::path& dir, const std::string& args) {
  std::string cmd = "cd '";
  for (const std::string& part : {dir.string(), std::string("' && XDG_DATA_HOME='"), (dir / "data-home").string(),
                                  std::string("' '"), game_binary(), std::string("' ")})
    cmd += part;
  cmd += args;
  cmd += " >'";
  cmd += (dir / "out.txt").string();
  cmd += "' 2>'";
  cmd += (dir / "err.txt").string();
  cmd += "'";
  const int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_all(dir / "err.txt")};
}

bool under_sanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

// The cross build's tests run under an emulator, where three hundred rounds take many minutes.
bool under_emulator() {
#if defined(WT_EMULATED_TESTS)
  return true;
#else
  return false;
#endif
}

bool is_input_block(const std::string& block) {
  static const std::regex event(R"(^\s*\d+\s+[a-z_]+)");
  std::istringstream in(block);
  std::string line;
  int events = 0, others = 0;
  while (std::getline(in, line)) {
    const std::string s = without_comment(line);
    if (s.empty()) continue;
    (std::regex_search(s, event) ? events : others) += 1;
  }
  return events > 0 && others == 0;
}

TEST(ReadmeExamples, EveryCommandRunsAsWritten) {
  const std::string readme = read_all(readme_path());
  ASSERT_FALSE(readme.empty()) << readme_path();
  std::set<std::string> seen_left_out;
  int ran = 0;
  for (const std::string& block : code_blocks(readme)) {
    if (is_input_block(block)) continue;
    std::istringstream in(block);
    std::string line;
    while (std::getline(in, line)) {
      const std::string command = without_comment(line);
      if (command.empty()) continue;
      const std::string first = command.substr(0, command.find(' '));
      if (left_out.count(first)) {
        seen_left_out.insert(first);
        continue;
      }
      // The synopsis: the program's own usage text, option for option.
      if (command.rfind("wheeltown [", 0) == 0) {
        const auto dir = fresh_test_dir("wt_readme_usage");
        const Result r = run_game(dir, "--no-such-option");
        EXPECT_EQ(r.code, 2);
        const auto at = r.err.find("usage: ");
        ASSERT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(squeezed(block), squeezed(r.err.substr(at + 7))) << "the README's synopsis is the usage text";
        break;  // the rest of this block is the synopsis too
      }
      ASSERT_EQ(first, "wheeltown") << "a command the test does not know: " << command;
      SCOPED_TRACE(command);
      if ((under_sanitizers() || under_emulator()) && command.find("--autoplay 300") != std::string::npos) {
        // Three hundred rounds take about a minute in the host's Release build, which runs them;
        // the emulated build's playing programs are compared with the host's in scripts/test-arm.
        std::cout << "not under the sanitizers or the emulator (the host's Release build runs it): " << command
                  << "\n";
        continue;
      }
      const auto dir = fresh_test_dir("wt_readme_command");
      const Result r = run_game(dir, command.substr(std::string("wheeltown ").size()));
      EXPECT_EQ(r.code, 0) << r.err;
      // What a command names to be written is there.
      static const std::regex written(R"(--(?:dump|report|screenshot|record) (\S+))");
      for (std::sregex_iterator it(command.begin(), command.end(), written), end; it != end; ++it)
        EXPECT_TRUE(fs::exists(dir / (*it)[1].str())) << (*it)[1].str();
      ++ran;
    }
  }
  EXPECT_GE(ran, 1) << "the README shows commands of the game";
  for (const auto& [name, why] : left_out)
    std::cout << "left out: " << name << (seen_left_out.count(name) ? "" : " (not in the README)") << ": " << why
              << "\n";
}

// An input file of the README, run headless and in the (offscreen) window as the README says:
// each press lands on something that takes it (not on a blocker, not on nothing), and both
// runs end alike.
TEST(ReadmeExamples, EveryInputFileRunsAsWritten) {
  const std::string readme = read_all(readme_path());
  ASSERT_FALSE(readme.empty()) << readme_path();
  int files = 0;
  for (const std::string& block : code_blocks(readme)) {
    if (!is_input_block(block)) continue;
    ++files;
    const auto dir = fresh_test_dir("wt_readme_input");
    std::ofstream(dir / "example.txt") << block;
    static const std::regex press(R"(^\s*(\d+)\s+press\s+([-\d.]+)\s+([-\d.]+))");
    std::istringstream in(block);
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, press)) continue;
      SCOPED_TRACE(line);
      const int frame = std::stoi(m[1]);
      const double x = std::stod(m[2]), y = std::stod(m[3]);
      fs::remove_all(dir / "data-home");
      const Result r =
          run_game(dir, "--headless --input example.txt --frames " + std::to_string(frame - 1) + " --dump before.json");
      ASSERT_EQ(r.code, 0) << r.err;
      const nlohmann::json d = nlohmann::json::parse(read_all(dir / "before.json"));
      std::string winner;
      for (const auto& a : d["tap_areas"]) {
        const auto& box = a["area"];
        if (x >= box[0].get<double>() && x < box[2].get<double>() && y >= box[1].get<double>() &&
            y < box[3].get<double>()) {
          winner = a["kind"];
          break;
        }
      }
      EXPECT_FALSE(winner.empty()) << "the press lands on nothing";
      EXPECT_TRUE(winner.find("blocker") == std::string::npos && winner != "start_screen")
          << "the press lands on " << winner;
    }
    fs::remove_all(dir / "data-home");
    const Result headless = run_game(dir, "--headless --input example.txt --dump headless.json");
    ASSERT_EQ(headless.code, 0) << headless.err;
    fs::remove_all(dir / "data-home");
    const Result window = run_game(dir, "--input example.txt --dump window.json");
    ASSERT_EQ(window.code, 0) << window.err;
    const nlohmann::json h = nlohmann::json::parse(read_all(dir / "headless.json"));
    const nlohmann::json w = nlohmann::json::parse(read_all(dir / "window.json"));
    EXPECT_EQ(h["screen"], w["screen"]);
    EXPECT_EQ(h["app"], w["app"]);
  }
  EXPECT_GE(files, 1) << "the README shows an input file";
}

}  // namespace
}  // namespace wt::test
