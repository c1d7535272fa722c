// The README's input example does what its comments say, as written, in a headless run and in
// the default window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "shipped_game_fixture.h"

namespace wt {
namespace {

namespace fs = std::filesystem;

// Cuts the example out of README.md, writes it to a temporary file and feeds that to the game's
// own executable, once per display mode. The executable is the one WT_BINARY names, or else
// wheeltown beside the running test binary. Each run is a separate process with its own save
// folder, so the test judges it by its exit status and the JSON dump it leaves behind.
std::string game_binary() {
  if (const char* env = std::getenv("WT_BINARY"); env && *env) return env;
  std::error_code ec;
  const auto self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path() / "wheeltown").string();
}

// The first input example after the README's "works as written".
std::string readme_example() {
  const char* source = std::getenv("WT_SOURCE_DIR");
  const auto readme = read_file(std::filesystem::path(source ? source : ".") / "README.md");
  if (!readme) return {};
  const auto at = readme->find("works as written");
  if (at == std::string::npos) return {};
  const auto open = readme->find("```\n", at);
  // If no opening fence was found, npos + 4 wraps round to 3, so this search is still valid and
  // the check below discards its result.
  const auto close = readme->find("```", open + 4);
  return open == std::string::npos || close == std::string::npos ? std::string()
                                                                 : readme->substr(open + 4, close - open - 4);
}

TEST(Readme, InputExampleWorksHeadlessAndInTheDefaultWindow) {
  const std::string example = readme_example();
  ASSERT_FALSE(example.empty());
  test::TempDir dir;
  const fs::path input = dir.path / "example.txt";
  ASSERT_TRUE(write_file_atomic(input, example));
  // Headless as the README says; windowed in the default window (offscreen), unpaced by the
  // screenshot option.
  const std::string runs[] = {"--headless", "--screenshot '" + (dir.path / "shot.png").string() + "' --frames 600"};
  int n = 0;
  for (const std::string& how : runs) {
    SCOPED_TRACE(how);
    const fs::path save = dir.path / ("save" + std::to_string(n)),
                   dump = dir.path / ("dump" + std::to_string(n++) + ".json");
    // The paths are quoted against spaces, while how stays bare so that the shell splits it into
    // separate options.
    const std::string cmd = "env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy '" +
                            game_binary() + "' " + how + " --input '" + input.string() + "' --save-dir '" +
                            save.string() + "' --dump '" + dump.string() + "' 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    // system returns a wait status, not the exit code, so it has to be unpacked first.
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
    const auto text = read_file(dump);
    ASSERT_TRUE(text);
    const nlohmann::json j = nlohmann::json::parse(*text);
    // 590 is below the 600 of --frames, so in the windowed run the frame limit cannot be what
    // ended it.
    EXPECT_EQ(j["frame"], 590) << "the example's quit ends the run";
    EXPECT_EQ(j["screen"], "wheel") << "the Play button was hit";
    EXPECT_EQ(j["state"]["wheel_money"], 300 - 80) << "one round paid";
    EXPECT_EQ(j["app"]["back_key_question_open"], 0) << "the question was answered";
    EXPECT_FALSE(j["instances"].contains("detail_panel"));
  }
}

}  // namespace
}  // namespace wt
