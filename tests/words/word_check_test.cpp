// The word file validator, and the shipped word files passing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/app.h"
#include "platform/headless/folder_data.h"
#include "words/word_check.h"
#include "words_fixture.h"

namespace wt::test {
namespace {

TEST(WordCheck, TextRules) {
  struct Case {
    std::string text, language, reason;  // reason "" = playable
  };
  const std::vector<Case> cases{
      {"Hund", "de", ""},
      {"Grosser Panda", "de", ""},
      {"Bär", "de", ""},
      {"ÖLTANK", "de", ""},
      {"Bär", "en", "umlaut 'ä' in a non-German entry"},
      {"Über Uns", "be", "umlaut 'Ü' in a non-German entry"},
      {"Strauß", "de", "sharp s (write ss)"},
      {"Apollo 7", "be", "digit '7'"},
      {"Coca-Cola", "be", "hyphen"},
      {"Rock'n Roll", "en", "apostrophe"},
      {"Rock’n Roll", "en", "apostrophe"},
      {"Dr No.", "en", "dot"},
      {"Café", "en", "character 'é'"},
      {"Señor", "de", "character 'ñ'"},
      {"Tom\tJones", "be", "tab"},
      {"Bad\xC3", "de", "invalid UTF-8"},
      {" Hund", "de", "leading or trailing blank"},
      {"Hund ", "de", "leading or trailing blank"},
      {"Hund  Katze", "de", "two blanks in a row"},
      {"", "de", "empty text"},
      {"ABCDEFGHIJKLMN", "en", ""},
      {"ABCDEFGHIJKLMNO", "en", "word 'ABCDEFGHIJKLMNO' has 15 letters"},
      // A short word, a 14-letter word and a third word in 20 characters: three lines, but the
      // length gives the two-row layout.
      {"A ABCDEFGHIJKLMN BC", "en", "needs 3 board lines but its length (19) gives 2"},
      // 24 characters with two blanks take three rows: fits.
      {"ABCDEFGHIJ ABCDEFGHIJ AB", "en", ""},
      {"ABCDEFGHIJKLM A", "en", ""},
  };
  for (const auto& c : cases) {
    const auto got = text_problems(c.text, c.language);
    if (c.reason.empty()) {
      EXPECT_TRUE(got.empty()) << c.text << ": " << (got.empty() ? "" : got.front());
    } else {
      ASSERT_EQ(got.size(), 1u) << c.text;
      EXPECT_NE(got.front().find(c.reason), std::string::npos) << c.text << ": " << got.front();
    }
  }
}

TEST(WordCheck, BoardLayoutAndLineBreaking) {
  struct Case {
    std::string text;
    int rows;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {"HUND", 1, {"HUND"}},
      {"ABCDEFGHIJKLMN", 1, {"ABCDEFGHIJKLMN"}},
      {"ABCDEFG HIJKLMN", 2, {"ABCDEFG", "HIJKLMN"}},
      {"ABCDEFGHIJKLM A", 2, {"ABCDEFGHIJKLM", "A"}},
      {"ABCDEFGHIJKLMN ABCD", 2, {"ABCDEFGHIJKLMN", "ABCD"}},
      {"ABCDEFGHIJK ABCDEFGHIJKLM", 2, {"ABCDEFGHIJK", "ABCDEFGHIJKLM"}},  // 25, one blank
      {"ABCDEFGHIJ ABCDEFGHIJ ABC", 3, {"ABCDEFGHIJ", "ABCDEFGHIJ ABC"}},  // 25, two blanks: row 3 stays blank
      {"ÄBCD ÖFGH ÜJKL MNOP QRST UVWX", 3, {"ÄBCD ÖFGH ÜJKL", "MNOP QRST UVWX"}},
      {"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHI", 4, {"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHI"}},
  };
  for (const auto& c : cases) {
    const std::size_t blanks = static_cast<std::size_t>(std::count(c.text.begin(), c.text.end(), ' '));
    std::size_t length = 0;
    for (unsigned char ch : c.text) length += (ch & 0xC0) != 0x80;
    EXPECT_EQ(board_layout_rows(length, blanks), c.rows) << c.text;
    EXPECT_EQ(board_lines(c.text), c.lines) << c.text;
  }
}

TEST(WordCheck, FileFaultsNameTheirKeys) {
  // Zoo: German run with a gap after 3 (and far too short), a key written twice, a leading
  // zero, a key of no run, an unplayable entry, an empty one and the same text twice in the
  // German pool (letter case does not make two texts different on the board).
  const std::string zoo =
      "; animals\n[Zoo]\n"
      "tier1de=Hund\ntier2de=Katze\ntier3de=hund\ntier5de=Maus\ntier6de=Igel\n"
      "tier2de=Katze\ntier01de=Null\ntiger1de=Streifen\n" +
      WordsFixture::runs_file("Zoo", {{"tier", "en", 70}}, {{"tier9en", ""}}).substr(6) + "tier71en=Bär\n";
  std::set<std::pair<std::string, std::string>> got;
  for (const auto& p : check_word_file(zoo, 0, "zoo.ini")) {
    EXPECT_EQ(p.file, "zoo.ini");
    got.insert({p.key, p.reason});
  }
  const std::set<std::pair<std::string, std::string>> want{
      {"tier2de", "key written 2 times"},
      {"tier01de", "number with a leading zero is never read"},
      {"tiger1de", "not a key of this theme's runs"},
      {"tier5de", "never read: run tierNde has a gap before it (2 keys behind the gap)"},
      {"tier71en", "umlaut 'ä' in a non-German entry (en)"},
      {"tier9en", "empty text: no word to lay out on the board (the game skips it)"},
      {"tier4de", "run tierNde has 3 entries, the game draws 97"},
      {"tier3de", "same text as tier1de in the de pool"},
  };
  EXPECT_EQ(got, want);

  EXPECT_EQ(check_word_file("[zoo]\ntier1de=Hund\n", 0, "zoo.ini").front().key, "[Zoo]");
}

TEST(WordCheck, DuplicatesCountWithinOneLanguagesPool) {
  // Kino: "be" entries join both pools; a German and an English entry may share a text.
  const std::string kino = WordsFixture::runs_file(
      "Kino", {{"star", "be", 58}, {"film", "be", 34}, {"film", "de", 19}, {"film", "en", 21}},
      {{"film1de", "Titanic"}, {"film1en", "Titanic"}, {"film2en", "Casablanca"}, {"star1be", "CASABLANCA"}});
  std::vector<std::string> got;
  for (const auto& p : check_word_file(kino, 1, "kino.ini")) got.push_back(p.key + ": " + p.reason);
  EXPECT_EQ(got, (std::vector<std::string>{"film2en: same text as star1be in the en pool"}));
}

// A path in single quotes for the shell (built by appending: GCC 12 warns on "'" + string).
std::string quoted(const std::filesystem::path& p) {
  std::string s = "'";
  s += p.string();
  s += '\'';
  return s;
}

std::filesystem::path shipped_data() { return default_asset_dir() / "data"; }

TEST(WordCheck, ShippedWordFilesPass) {
  const FolderData shipped({}, shipped_data());
  for (const auto& p : check_word_files(shipped)) ADD_FAILURE() << p.file << ": " << p.key << ": " << p.reason;
}

// The command-line tool: one line per problem, and its exit status.
TEST(WordCheck, ToolReportsProblemsAndExitStatus) {
  // The tool is built beside the game and the tests.
  std::error_code ec;
  std::filesystem::path bin_dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (const char* binary = std::getenv("WT_BINARY"); binary && *binary)
    bin_dir = std::filesystem::path(binary).parent_path();
  const auto tool = bin_dir / "wordcheck";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "wordcheck not built";
  auto run = [&](const std::string& args, std::string& out) {
    std::string cmd = quoted(tool) + " " + args;
    cmd += " 2>/dev/null";
    FILE* f = ::popen(cmd.c_str(), "r");
    char buf[512];
    while (f && std::fgets(buf, sizeof buf, f)) out += buf;
    const int status = f ? ::pclose(f) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(run(quoted(shipped_data()), out), 0) << out;

  const auto dir = std::filesystem::temp_directory_path() / ("wt_wordcheck_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "zoo.ini") << WordsFixture::runs_file("Zoo", {{"tier", "de", 97}, {"tier", "en", 69}},
                                                            {{"tier12de", "Straße"}});
  out.clear();
  EXPECT_EQ(run(quoted(dir) + " zoo.ini", out), 1);
  EXPECT_EQ(out,
            "zoo.ini: tier12de: sharp s (write ss)\n"
            "zoo.ini: tier70en: run tierNen has 69 entries, the game draws 70\n");
  out.clear();
  EXPECT_EQ(run(quoted(dir) + " kino.ini", out), 1);
  EXPECT_EQ(out, "kino.ini: -: cannot read the file\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wt::test
