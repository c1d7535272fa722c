// The round's answer is a debug line for the developer's console: it never lands in the
// player's folder, where a player could read it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "support/game_binary.h"
#include "support/test_dir.h"

namespace wt::test {
namespace {

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AnswerLog, TheAnswerGoesToStandardErrorAndNotIntoTheSaveFolder) {
  const auto dir = fresh_test_dir("wt_answer_log");
  const auto save = dir / "save";
  const auto input = dir / "input.txt";
  // Start screen, tutorial, then the footer's Play button: a round starts and draws its word.
  std::ofstream(input) << "10 press 720 1520\n11 release 720 1520\n20 press 720 960\n21 release 720 960\n"
                          "60 press 720 1806\n61 release 720 1806\n";
  std::string cmd = "'";
  for (const std::string& part : {game_binary(), std::string("' --frames 200 --input '"), input.string(),
                                  std::string("' --save-dir '"), save.string(), std::string("' >'"),
                                  (dir / "out.txt").string(), std::string("' 2>'"), (dir / "err.txt").string()})
    cmd += part;
  cmd += "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_all(dir / "err.txt");
  EXPECT_NE(read_all(dir / "err.txt").find("SearchString: "), std::string::npos) << "a round was started";
  ASSERT_TRUE(std::filesystem::exists(save / "debug.log")) << "the other debug lines are still kept";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(save)) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(read_all(entry.path()).find("SearchString"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace wt::test
