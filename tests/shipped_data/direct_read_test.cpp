// Shipped files (data, art, manifests, settings, fonts) are read only through the platform's
// ShippedData: on a phone they lie inside the app package, where no other reading reaches.
// This reads the source tree the way the Layers test does and names every line that could
// open a shipped file some other way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Calls that open a file or list a folder. Outside the platform only the engine's file helper
// has them: it reads and writes the player's folder and the files named on the command line.
const std::regex& opening_call() {
  static const std::regex r(
      R"(\b(std::)?(i?fstream|ifstream)\b|\bf?open\s*\(|\bfreopen\s*\(|\bdirectory_iterator\b|\bSDL_RWFromFile\b|\bTTF_OpenFont\s*\(|\bIMG_Load\s*\(|\bmmap\s*\()");
  return r;
}
// What leads to the shipped folders: the bundle's place and the folders a run is given.
const std::regex& shipped_folder() {
  static const std::regex r(R"(\b(default_asset_dir|WT_ASSET_DIR|WT_BUNDLE_DIR|data_dir|art_dir|asset_dir)\b)");
  return r;
}
// The engine's path readers.
const std::regex& path_read() {
  static const std::regex r(R"(\b(read_file|read_lines|read_ini|read_map)\s*\(|Files::exists\s*\()");
  return r;
}
// A shipped file by its kind of name.
const std::regex& shipped_name() {
  static const std::regex r(R"(\.(manifest|svg|ttf|otf)\b|lang_|conditions\.ini|settings\.ini|manifests\.list)");
  return r;
}

// The code of a line without its // comment and its string literals' insides, so a comment or
// a log text that mentions a folder is no fault. Literals are kept for the name check.
std::string without_comment(const std::string& line) {
  bool in_string = false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) in_string = !in_string;
    if (!in_string && line[i] == '/' && line[i + 1] == '/') return line.substr(0, i);
  }
  return line;
}

bool in_platform(const std::string& rel) { return rel.starts_with("platform/"); }
// The engine's file helper: the one reader of written files outside the platform.
bool is_file_helper(const std::string& rel) { return rel == "engine/files.cpp" || rel == "engine/files.h"; }
// The start-up check of the paths the command line names (input, dump, record, screenshot):
// it probes those outside files, never a shipped one.
bool checks_command_line_paths(const std::string& rel) { return rel == "app/startup_checks.cpp"; }
// Where a run is put together: it hands the folders of the command line to the platform.
bool is_composition_root(const std::string& rel) {
  return rel == "app/main.cpp" || rel == "app/command_line.cpp" || rel == "app/command_line.h" ||
         rel == "app/screenshot.cpp" || rel == "app/screenshot.h";
}

// One line per fault: "file:line: why".
std::vector<std::string> direct_reads(const fs::path& src) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    if (in_platform(rel)) continue;
    std::ifstream in(entry.path());
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
      ++n;
      const std::string line = without_comment(raw);
      if (line.find("#include") != std::string::npos) continue;
      const std::string where = rel + ":" + std::to_string(n) + ": ";
      if (!is_file_helper(rel) && !checks_command_line_paths(rel) && std::regex_search(line, opening_call()))
        faults.push_back(where + "opens a file itself");
      const bool names_folder = std::regex_search(line, shipped_folder());
      if (names_folder && !is_composition_root(rel)) faults.push_back(where + "names a shipped folder");
      if (std::regex_search(line, path_read()) && (names_folder || std::regex_search(line, shipped_name())))
        faults.push_back(where + "reads a shipped file by its path");
    }
  }
  return faults;
}

}  // namespace

TEST(DirectRead, ShippedFilesAreReadOnlyThroughThePlatform) {
  const fs::path src = source_root() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  const auto faults = direct_reads(src);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The check itself: a small tree with planted direct reads beside lines that are fine.
TEST(DirectRead, CheckFindsPlantedDirectReads) {
  const fs::path src = wt::test::fresh_test_dir("direct_read") / "src";
  // Faults.
  plant(src / "core/texts.cpp", "  std::ifstream in(\"lang_en.txt\");\n");
  plant(src / "engine/sprites.cpp", "for (auto& e : std::filesystem::directory_iterator(dir)) {}\n");
  plant(src / "city/requirements.cpp", "auto p = default_asset_dir() / \"data\";\n");
  plant(src / "app/main.cpp", "auto t = read_file(options->data_dir / \"zoo.ini\");\n");
  plant(src / "words/pick.cpp", "auto ini = Files::read_ini(folder / \"conditions.ini\");\n");
  plant(src / "board/tile.cpp", "FILE* f = fopen(name, \"rb\");\n");
  // Fine: the platform's own readers, the file helper, the player's folder, a written dump,
  // a comment, the command line handing a folder on, an include.
  plant(src / "platform/sdl/reader.cpp", "SDL_RWops* rw = SDL_RWFromFile(where.c_str(), \"rb\");\n");
  plant(src / "platform/headless/folder.cpp", "auto t = read_file(data_dir_ / name);\n");
  plant(src / "engine/files.cpp", "std::ifstream in(path, std::ios::binary);\n");
  plant(src / "storage/save.cpp", "auto ini = Files::read_ini(game.files.save(\"player_data.ini\"));\n");
  plant(src / "app/app.cpp", "std::ofstream out(options.dump);  // not the data_dir\n#include <fstream>\n");
  plant(src / "app/command_line.cpp", "o.data_dir = v;\n");
  const auto faults = direct_reads(src);
  const std::string all = joined(faults);
  for (const char* expected :
       {"core/texts.cpp:1: opens a file itself", "engine/sprites.cpp:1: opens a file itself",
        "city/requirements.cpp:1: names a shipped folder", "app/main.cpp:1: reads a shipped file by its path",
        "words/pick.cpp:1: reads a shipped file by its path", "board/tile.cpp:1: opens a file itself"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  EXPECT_EQ(faults.size(), 6u) << all;
}
