// The game executable refusing what cannot work, before it writes anything: a broken data
// folder, input and output paths that are no good, option pairs that would do nothing, and a
// machine without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "engine/text_util.h"
#include "platform/options.h"
#include "shipped_game_fixture.h"

namespace wt {
namespace {

namespace fs = std::filesystem;

// A non-empty WT_BINARY wins. Otherwise the /proc/self/exe link gives the test's own path, and the
// game is expected beside it under the name wheeltown. If the link cannot be read the result is
// empty, which the first assertion below turns into a failure.
std::string game_binary() {
  if (const char* env = std::getenv("WT_BINARY"); env && *env) return env;
  std::error_code ec;
  const auto self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path() / "wheeltown").string();
}

// The code stays -1 when no normal exit was seen, so it can never pass for a 0 or a 2.
struct Result {
  int code = -1;
  std::string err;
};

// Runs the game with `args` (and `env` before it) in `dir`, standard error captured.
Result run_game(const fs::path& dir, const std::string& args, const std::string& env = {}) {
  const fs::path err = dir / "stderr.txt";
  // The shell changes into `dir` first, so relative names in `args` resolve there. Paths are
  // quoted, while `args` is left bare to split into words. With an empty `env` the ASAN_OPTIONS
  // part is a plain shell assignment; after an `env -u ...` prefix it becomes one more assignment
  // for that command, so both forms work.
  const std::string cmd = "cd '" + dir.string() + "' && " + env + " ASAN_OPTIONS=detect_leaks=0 '" + game_binary() +
                          "' " + args + " 2>'" + err.string() + "' >/dev/null";
  const int rc = std::system(cmd.c_str());
  Result r;
  // std::system returns a wait status, not the exit code, so the code has to be unpacked before it
  // can be compared with 2.
  r.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  // An unreadable error file gives an empty text, so the message checks fail instead of reading an
  // empty optional.
  r.err = read_file(err).value_or("");
  return r;
}

// Binary mode and the explicit size carry NUL bytes and line ends through unchanged.
void write(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(CommandLine, RefusesWhatCannotWorkWithExitCodeTwoAndSaysWhy) {
  ASSERT_TRUE(fs::exists(game_binary()));
  test::TempDir dir;
  const fs::path data = test::asset_dir() / "data";
  fs::create_directories(dir.path / "empty");
  fs::create_directories(dir.path / "partial");
  for (const auto& e : fs::directory_iterator(data))
    fs::copy_file(e.path(), dir.path / "partial" / e.path().filename());
  // The copy starts complete and then loses two files and has a third emptied, so one run must
  // report both kinds of damage.
  fs::remove(dir.path / "partial" / "lang_de.txt");
  fs::remove(dir.path / "partial" / "conditions.ini");
  write(dir.path / "partial" / "kino.ini", "");
  // The length of 14 counts the NUL as a character. Without it the string would end after "10 pr"
  // and the case would test something else.
  write(dir.path / "nul.txt", std::string("10 pr\0ess 1 2\n", 14));
  write(dir.path / "ok.txt", "5 back\n");

  const std::string save = " --save-dir save";
  // Each fragment in `says` must appear somewhere in standard error, in any order. The safe area
  // case asks for 600 + 400 = 1000 units of a 1920 high display, more than its half of 960.
  const struct Case {
    const char* name;
    std::string args;
    std::vector<std::string> says;
  } cases[] = {
      {"empty data folder",
       "--headless --data-dir empty" + save,
       {"empty is incomplete (missing): lang_en.txt, lang_de.txt, zoo.ini", "conditions.ini"}},
      {"data folder that is not there",
       "--headless --data-dir nowhere" + save,
       {"the data folder nowhere does not exist"}},
      {"data folder with files missing or empty",
       "--headless --data-dir partial" + save,
       {"(missing): lang_de.txt, conditions.ini", "(empty): kino.ini"}},
      {"input that is a folder", "--headless --input empty" + save, {"--input empty is a folder"}},
      {"input that is not there", "--headless --input none.txt" + save, {"--input none.txt does not exist"}},
      {"NUL byte in an input file", "--headless --input nul.txt" + save, {"unknown event 'pr\\x00ess'"}},
      {"record in a headless run", "--headless --record rec.txt" + save, {"--record", "--headless"}},
      {"screenshot with no frame", "--screenshot shot.png --frames 0" + save, {"--frames 0"}},
      {"screenshot into a missing folder",
       "--screenshot nodir/shot.png" + save,
       {"--screenshot nodir/shot.png cannot be written"}},
      {"dump into a missing folder",
       "--headless --input ok.txt --dump nodir/d.json" + save,
       {"--dump nodir/d.json cannot be written"}},
      {"dump onto a folder", "--headless --dump empty" + save, {"--dump empty is a folder"}},
      {"unprintable argument", std::string("--frames '1\x1b[2J'"), {"got '1\\x1B[2J'"}},
      {"landscape display", "--display 2000x1000" + save, {"--display 2000x1000 is landscape", "upright"}},
      {"safe area with three edges", "--safe-area 1,2,3" + save, {"--safe-area takes TOP,BOTTOM,LEFT,RIGHT"}},
      {"safe area over half the display", "--display 1080x1920 --safe-area 600,400,0,0" + save, {"less than half"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = run_game(dir.path, c.args);
    EXPECT_EQ(r.code, 2) << r.err;
    for (const std::string& s : c.says)
      EXPECT_NE(r.err.find(s), std::string::npos) << "wanted '" << s << "' in:\n" << r.err;
    // The cases share one folder, so a save folder left by one run would also fail the cases after
    // it.
    EXPECT_FALSE(fs::exists(dir.path / "save")) << "nothing is written to the save folder of a refused run";
    // A missing target folder must be refused, not created on the way.
    EXPECT_FALSE(fs::exists(dir.path / "nodir"));
  }
}

TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSoUnlessADriverWasNamed) {
  test::TempDir dir;
  // The variables are removed, not emptied, and the runtime folder points nowhere so that no
  // default Wayland socket is found. The second run appends its driver assignments, which `env`
  // applies after the removals.
  const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent";
  const Result r = run_game(dir.path, "--frames 5 --save-dir save", no_display);
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("no display found; use --headless or run under a desktop session"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir.path / "save"));
  // Named on purpose, the offscreen driver runs (and writes its screenshot).
  const Result named =
      run_game(dir.path, "--frames 5 --screenshot shot.png --save-dir save",
               no_display + " SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(named.code, 0) << named.err;
  EXPECT_TRUE(fs::exists(dir.path / "shot.png"));
}

TEST(CommandLine, InputFileWithByteOrderMarkIsReplayed) {
  test::TempDir dir;
  // The back key at frame 5, answered no: the question was asked and the game runs on.
  write(dir.path / "bom.txt", "\xEF\xBB\xBF# a session saved by an editor\n5 back\n8 answer no\n");
  // Twenty frames leave room after the answer at frame 8, so the dump shows a game that went on.
  const Result r = run_game(dir.path, "--headless --frames 20 --input bom.txt --dump d.json --save-dir save");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dump = read_file(dir.path / "d.json");
  ASSERT_TRUE(dump);
  EXPECT_NE(dump->find("\"screen\": \"city\""), std::string::npos);
  std::string error;
  // The literal is split because a hex escape takes every hex digit that follows: \xBF directly
  // before the 5 would be read as one oversized escape.
  const auto events = parse_input_script(
      "\xEF\xBB\xBF"
      "5 back\n",
      error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].type, ScriptEvent::Type::back);
}

TEST(CommandLine, PrintableTextEscapesWhatAMessageWouldHide) {
  // Escapes are written byte by byte as \x and two uppercase digits. The broken sequence loses
  // only its lead byte, since the bracket after it is printable by itself.
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain text", "plain text"},
      {"Größe €", "Größe €"},                     // well-formed UTF-8 passes
      {std::string("a\0b", 3), "a\\x00b"},        // NUL would cut a C string short
      {"\xEF\xBB\xBFkey", "\\xEF\\xBB\\xBFkey"},  // the invisible byte-order mark
      {"bad \xC3(", "bad \\xC3("},                // broken sequence
      {"\x1b[31mred", "\\x1B[31mred"},            // terminal escape
      {"tab\tend\x7f", "tab\\x09end\\x7F"},
      {"\xF0\x9F\x8E\xA1", "\xF0\x9F\x8E\xA1"},  // four-byte character
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},       // a surrogate is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(printable_text(c.in), c.out);
}

}  // namespace
}  // namespace wt
