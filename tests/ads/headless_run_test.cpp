// The game binary run headless as an Android device: the footer's offer opened, the stand-in
// video watched to its end (or closed early with an input line), then the dump and the save.
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/shipped_game_fixture.h"
#include "engine/files.h"

namespace wt::test {
namespace {

std::string game_binary() {
  if (const char* b = std::getenv("WT_BINARY")) return b;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "wheeltown").string();
}

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The start button and the tutorial on the default headless display (1440 x 2560), then the
// footer's wheel-money button; the stand-in video runs five seconds (settings.ini).
constexpr const char* open_offer =
    "10 press 720 2160\n11 release 720 2160\n"
    "20 press 720 1280\n21 release 720 1280\n"
    "60 press 1068 2364\n61 release 1068 2364\n";

std::string with_lines(const char* more) {
  std::string s = open_offer;
  s += more;
  return s;
}

struct Outcome {
  nlohmann::json dump;
  double saved_wheel_money = -1;
  std::string log;
};

Outcome run(const std::string& input, int frames) {
  TempDir dir;
  const auto in = dir.path / "input.txt", dump = dir.path / "dump.json", save = dir.path / "save";
  std::ofstream(in) << input;
  // Built piece by piece: GCC 12 warns falsely on one long chain of string additions.
  std::string cmd = "'";
  cmd += game_binary();
  cmd += "' --headless --os android --frames ";
  cmd += std::to_string(frames);
  for (const auto& [flag, path] : {std::pair{" --input '", in}, {" --save-dir '", save}, {" --dump '", dump}}) {
    cmd += flag;
    cmd += path.string();
    cmd += "'";
  }
  cmd += " >'";
  cmd += (dir.path / "log.txt").string();
  cmd += "' 2>&1";
  Outcome o;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  o.dump = nlohmann::json::parse(read_text(dump));
  o.saved_wheel_money = IniFile::parse(read_text(save / "player_data.ini")).get_real("Player", "WheelMoney", -1);
  o.log = read_text(dir.path / "log.txt");
  return o;
}

TEST(HeadlessVideo, WatchedToItsEndTheRewardIsInTheDumpAndTheSave) {
  // The close control appears in the top right corner once the video has run.
  const Outcome o = run(with_lines("400 press 1330 110\n401 release 1330 110\n"), 420);
  EXPECT_EQ(o.dump["state"]["wheel_money"], 500);
  EXPECT_EQ(o.dump["state"]["wheel_money_shown"], 500);
  EXPECT_EQ(o.saved_wheel_money, 500);
  EXPECT_EQ(o.dump["ads"]["stand_in_video"]["playing"], false);
  EXPECT_EQ(o.dump["ads"]["waiting"], "none");
  EXPECT_NE(o.log.find("Async social event received"), std::string::npos);
}

TEST(HeadlessVideo, ClosedEarlyNothingIsGranted) {
  const Outcome mid = run(with_lines(""), 200);
  EXPECT_EQ(mid.dump["ads"]["stand_in_video"]["playing"], true);
  EXPECT_EQ(mid.dump["ads"]["waiting"], "wheel_money");
  EXPECT_GT(mid.dump["ads"]["stand_in_video"]["frames_left"], 0);

  const Outcome o = run(with_lines("200 video_close\n"), 260);
  EXPECT_EQ(o.dump["state"]["wheel_money"], 300);
  EXPECT_EQ(o.saved_wheel_money, 300);
  EXPECT_EQ(o.dump["ads"]["stand_in_video"]["playing"], false);
  EXPECT_NE(o.log.find("Non-101 social async action returned. Nothing awarded."), std::string::npos);
}

}  // namespace
}  // namespace wt::test
