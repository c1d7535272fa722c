// The playing programs from the command line: the report a script reads, and the command lines
// refused before anything runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/files.h"
#include "support/test_dir.h"
#include "support/game_binary.h"

namespace wt::test {
namespace {

// Runs the game through the shell and returns its exit code. The output file and the binary sit in
// single quotes, so neither path may contain one, while args goes in bare for the shell to split
// into separate options. The order at the end matters: 2>&1 comes after the file redirection, so
// error messages land in the same file as normal output.
int run(const std::string& args, const std::filesystem::path& out) {
  std::string cmd = "'";
  cmd += game_binary();
  cmd += "' ";
  cmd += args;
  cmd += " >'";
  cmd += out.string();
  cmd += "' 2>&1";
  const int status = std::system(cmd.c_str());
  // std::system gives a wait status, not the exit code itself, so it has to be unpacked. A run
  // ended by a signal becomes -1, which matches neither the 0 nor the 2 expected below.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayingProgramsBinary, AutoplayWritesTheReportScriptsRead) {
  const auto dir = fresh_test_dir("wt_play_bin");
  const auto report = dir / "report.json";
  ASSERT_EQ(
      run("--headless --autoplay 2 --seed 9 --display 1080x1920 --report '" + report.string() + "'", dir / "out.txt"),
      0)
      << read_file(dir / "out.txt").value_or("");
  const auto text = read_file(report);
  ASSERT_TRUE(text);
  const auto r = nlohmann::json::parse(*text);
  for (const char* key : {"rounds", "won", "lost", "left", "stuck", "final"}) EXPECT_TRUE(r.contains(key)) << key;
  for (const char* key : {"building_money", "wheel_money", "wheel_level", "buildings_owned"})
    EXPECT_TRUE(r["final"].contains(key)) << key;
  EXPECT_EQ(r["rounds"], 2);
  EXPECT_TRUE(r["stuck"].is_array() && r["stuck"].empty());
  const std::string out = read_file(dir / "out.txt").value_or("");
  EXPECT_NE(out.find("2 rounds"), std::string::npos) << out;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(PlayingProgramsBinary, CommandLinesThatCannotWorkAreRefused) {
  const auto dir = fresh_test_dir("wt_play_bad");
  // Each pair holds a command line and a fragment its message must contain, so a refusal for some
  // other reason does not pass.
  const std::pair<const char*, const char*> cases[] = {
      {"--autoplay 3", "needs --headless"},
      {"--headless --autoplay 0", "above 0"},
      {"--headless --autoplay x", "whole number"},
      {"--headless --autoplay 2 --monkey 5", "pick one"},
      {"--headless --report r.json", "needs --autoplay or --monkey"},
      {"--headless --monkey 10 --frames 5", "drop --frames"},
      {"--headless --autoplay 2 --report /nonexistent-folder/r.json", "--report"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    EXPECT_EQ(run(args, dir / "out.txt"), 2);
    // run overwrites out.txt each time, so the text found here belongs to this case alone.
    const std::string out = read_file(dir / "out.txt").value_or("");
    EXPECT_NE(out.find(message), std::string::npos) << out;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace wt::test
