// The playing programs see the board as a player does: no file of theirs names the fields that
// hold the round's hidden text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/source_tree.h"

namespace wt::test {
namespace {

TEST(PlayingProgramsSource, NeverNameTheHiddenWord) {
  const auto dir = source_root() / "src/app/bots";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    for (const char* field : {"round_word", "original_word", "board_tiles_json"})
      EXPECT_EQ(text.str().find(field), std::string::npos) << entry.path().filename() << " names " << field;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace wt::test
