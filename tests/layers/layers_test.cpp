// The folders under src/ make up layers: an include may point into the file's own layer or one
// below it, never up. The round is one layer of four folders (the board, the wheel, the guessing
// side and the round end call each other directly); the city lies below it and the video offers below
// the city, so neither needs to be called back. SDL's headers belong to the SDL device layer
// alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/source_tree.h"
#include "support/test_dir.h"

namespace fs = std::filesystem;
using wt::test::joined;
using wt::test::plant;
using wt::test::source_root;

namespace {

// Each folder's layer, lowest first. Folders of the same rank form one layer.
const std::map<std::string, int>& layer_ranks() {
  static const std::map<std::string, int> ranks{{"engine", 0}, {"platform", 1}, {"core", 2},  {"storage", 3},
                                                {"words", 4},  {"ads", 5},      {"city", 6},  {"board", 7},
                                                {"wheel", 7},  {"guess", 7},    {"round", 7}, {"app", 8}};
  return ranks;
}

// The layer of a path relative to src/ ("city/building.h" -> "city"), or "" for none.
std::string layer_of(const std::string& relative) {
  const auto slash = relative.find('/');
  return slash == std::string::npos ? "" : relative.substr(0, slash);
}

// Every include of a file under `src` that points to a higher layer or to a folder that is no
// layer; and every SDL header outside
// platform/sdl. One line per fault: "file: include".
std::vector<std::string> layer_faults(const fs::path& src) {
  std::vector<std::string> faults;
  const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  const std::regex sdl(R"(^\s*#\s*include\s*<SDL[^>]*>)");
  const auto& ranks = layer_ranks();
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    const std::string own = layer_of(rel);
    const auto own_rank = ranks.find(own);
    if (own_rank == ranks.end()) {
      faults.push_back(rel + ": lies in no layer");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, sdl) && !rel.starts_with("platform/sdl/"))
        faults.push_back(rel + ": " + m.str(0) + " outside platform/sdl");
      if (!std::regex_search(line, m, quoted)) continue;
      const std::string target = m[1].str();
      const std::string layer = layer_of(target);
      const auto rank = ranks.find(layer);
      if (rank == ranks.end()) {
        faults.push_back(rel + ": \"" + target + "\" is in no layer");
      } else if (rank->second > own_rank->second) {
        faults.push_back(rel + ": \"" + target + "\" points up");
      }
    }
  }
  return faults;
}

}  // namespace

TEST(Layers, NoIncludePointsUp) {
  const fs::path src = source_root() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  const auto faults = layer_faults(src);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The check itself: a small tree with one fault of each kind beside lines that are fine.
TEST(Layers, CheckFindsPlantedFaults) {
  const fs::path src = wt::test::fresh_test_dir("layers") / "src";
  plant(src / "engine/room.h", "#include \"engine/instance.h\"\n#include <vector>\n");
  plant(src / "engine/instance.h", "#include \"core/game_state.h\"\n");                           // up
  plant(src / "city/building.cpp", "#include \"core/round_price.h\"\n#include \"app/app.h\"\n");  // ok, up
  plant(src / "wheel/wheel.cpp", "#include \"guess/turn.h\"\n#include \"round/round_end.h\"\n");  // one layer
  plant(src / "ads/offer.cpp", "#include \"city/building.h\"\n");                                 // up
  plant(src / "storage/save.cpp", "  #  include \"words/word_select.h\"\n");                      // up, odd spacing
  plant(src / "words/pick.cpp", "#include \"storage/save.h\"\n");                                 // down: fine
  plant(src / "board/tile.cpp", "#include \"shell/old.h\"\n#include <SDL.h>\n");                  // no layer, SDL
  plant(src / "platform/sdl/canvas.cpp", "#include <SDL_ttf.h>\n#include \"engine/room.h\"\n");
  plant(src / "loose.cpp", "\n");
  const auto faults = layer_faults(src);
  const std::string all = joined(faults);
  EXPECT_EQ(faults.size(), 7u) << all;
  for (const char* expected :
       {"engine/instance.h: \"core/game_state.h\" points up", "city/building.cpp: \"app/app.h\" points up",
        "ads/offer.cpp: \"city/building.h\" points up", "storage/save.cpp: \"words/word_select.h\" points up",
        "board/tile.cpp: \"shell/old.h\" is in no layer", "board/tile.cpp: #include <SDL.h> outside platform/sdl",
        "loose.cpp: lies in no layer"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
}
