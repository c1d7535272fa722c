/*
 * Finds what would keep a word file's entries from being drawn or laid out on the board.
 * check_word_files reads the shipped files and hands each text to check_word_file, which looks at
 * it twice: raw_keys lists the keys as written, and build_theme_store gives the ones the game can
 * reach, so a key in the first but not in the second is never read. The reachable texts then go
 * through text_problems, and the runs of refill_runs are checked for missing entries and repeated
 * texts. Findings are collected, so one bad entry does not hide the next.
 */
#include "words/word_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/files.h"
#include "engine/shipped_data.h"
#include "engine/text_util.h"
#include "words/word_select.h"
#include "words/word_stores.h"

namespace wt {
namespace {

// Counted in characters, not bytes. board_layout_rows and the message in text_problems write the
// 14 out themselves, so a change here has to be made there too.
constexpr std::size_t board_columns = 14;

bool is_umlaut(std::string_view c) { return c == "ä" || c == "ö" || c == "ü" || c == "Ä" || c == "Ö" || c == "Ü"; }

// Needs at least one byte, since the lead byte is read without a size test.
bool valid_utf8_char(std::string_view c) {
  const auto b0 = static_cast<unsigned char>(c[0]);
  // The lead byte tells the length: "ä" is C3 A4, so 0xC3 gives 2. Bytes 0x80 to 0xC1 give 0,
  // because they cannot start a character.
  const std::size_t want = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
  if (want == 0 || c.size() != want) return false;
  for (std::size_t i = 1; i < c.size(); ++i)
    if ((static_cast<unsigned char>(c[i]) & 0xC0) != 0x80) return false;
  return true;
}

// Reached just for characters text_problems has refused, so an umlaut here comes from an entry
// that is not German. The UTF-8 test stands first so that broken bytes do not end up inside a
// message.
std::string char_reason(std::string_view c, std::string_view language) {
  if (!valid_utf8_char(c)) return "invalid UTF-8";
  const char a = c[0];
  if (c.size() == 1) {
    if (a >= '0' && a <= '9') return "digit '" + std::string(c) + "'";
    if (a == '-') return "hyphen";
    if (a == '\'' || a == '`') return "apostrophe";
    if (a == '.') return "dot";
    // A tab is below 0x20 as well, so it has to be tested before the control characters to get its
    // own name.
    if (a == '\t') return "tab";
    if (static_cast<unsigned char>(a) < 0x20 || a == 0x7F) return "control character";
    return "character '" + std::string(c) + "' (only letters and blanks)";
  }
  if (c == "ß" || c == "ẞ") return "sharp s (write ss)";
  if (is_umlaut(c)) return "umlaut '" + std::string(c) + "' in a non-German entry (" + std::string(language) + ")";
  if (c == "’" || c == "‘") return "apostrophe";
  if (c == "–" || c == "—") return "hyphen";
  return "character '" + std::string(c) + "' (accents and other letters: write the plain letter)";
}

// Upper case as the board shows it: a-z and the umlauts.
std::string board_upper(std::string_view text) {
  // Goes character by character because an umlaut takes two bytes. The duplicate check compares
  // these results, so "Bär" and "BÄR" count as the same text.
  std::string out;
  for (const std::string& c : utf8_chars(text)) {
    if (c.size() == 1 && c[0] >= 'a' && c[0] <= 'z') out += static_cast<char>(c[0] - 'a' + 'A');
    else if (c == "ä") out += "Ä";
    else if (c == "ö") out += "Ö";
    else if (c == "ü") out += "Ü";
    else out += c;
  }
  return out;
}

// category + number + language, the form of every key the game reads.
struct KeyParts {
  std::string category, language;
  int number = 0;
  // Kept apart because the number loses it: "tier05de" and "tier5de" both give 5.
  bool leading_zero = false;
};
// Reads the key from its end: the last two bytes are the language, the digits before them the
// number, the rest the category. "tier12de" gives "tier", 12 and "de". A key without digits or
// without a category gives nullopt.
std::optional<KeyParts> parse_key(std::string_view key) {
  if (key.size() < 4) return std::nullopt;
  KeyParts p;
  p.language = std::string(key.substr(key.size() - 2));
  std::string_view rest = key.substr(0, key.size() - 2);
  std::size_t digits = 0;
  while (digits < rest.size() && rest[rest.size() - 1 - digits] >= '0' && rest[rest.size() - 1 - digits] <= '9')
    ++digits;
  // Six digits at most keep std::stoi within int, so it cannot throw.
  if (digits == 0 || digits == rest.size() || digits > 6) return std::nullopt;
  p.category = std::string(rest.substr(0, rest.size() - digits));
  const std::string_view num = rest.substr(rest.size() - digits);
  p.leading_zero = num[0] == '0';
  p.number = std::stoi(std::string(num));
  return p;
}

// Keys of the theme's section in file order, each with how often it occurs.
std::vector<std::pair<std::string, int>> raw_keys(std::string_view text, std::string_view section) {
  std::vector<std::pair<std::string, int>> keys;
  bool inside = false;
  for (std::string line : string_split(text, "\n")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string_view l = std::string_view(line).substr(start);
    // A byte order mark stands before the first character of the file and would hide a section
    // header there. The line may be empty afterwards, hence the test before front().
    if (l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
    if (l.empty() || l.front() == ';' || l.front() == '#') continue;
    if (l.front() == '[') {
      const auto close = l.find(']');
      if (close == std::string_view::npos) continue;
      std::string_view name = l.substr(1, close - 1);
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      // A section that is opened a second time switches this on again, so its keys are counted
      // together with those of the first block.
      inside = name == section;
      continue;
    }
    const auto eq = l.find('=');
    if (!inside || eq == std::string_view::npos) continue;
    std::string key(l.substr(0, eq));
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (key.empty()) continue;
    // A linear search in a vector, because a map would lose the file order.
    auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
    if (it == keys.end()) keys.emplace_back(key, 1);
    else ++it->second;
  }
  return keys;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace

// The number of blanks matters just for 24 to 26 characters: 25 with one blank get 2 rows, 25 with
// two blanks get 3.
int board_layout_rows(std::size_t length, std::size_t blanks) {
  if (length <= 14) return 1;
  if (length <= 23) return 2;
  if (length <= 26 && blanks == 1) return 2;
  if (length <= 29) return 3;
  return 4;
}

std::vector<std::string> board_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t line_len = 0;
  for (const std::string& word : string_split(text, " ")) {
    const std::size_t n = utf8_length(word);
    // The 1 is the joining blank. "DER GROSSE PREIS" joins 3 + 1 + 6 = 10, but 10 + 1 + 5 = 16 is
    // too long, so PREIS starts a second line. A word above 14 characters gets its own line uncut.
    if (!lines.empty() && line_len + 1 + n <= board_columns) {
      lines.back() += " " + word;
      line_len += 1 + n;
    } else {
      lines.push_back(word);
      line_len = n;
    }
  }
  return lines;
}

std::vector<std::string> text_problems(std::string_view text, std::string_view language) {
  std::vector<std::string> out;
  // "tier5de=" is easily left behind when an entry is deleted by hand; the game skips it, so
  // the run offers one text fewer than it is counted for.
  if (text.empty()) return {"empty text: no word to lay out on the board (the game skips it)"};
  if (text.front() == ' ' || text.back() == ' ') out.push_back("leading or trailing blank");
  if (text.find("  ") != std::string_view::npos) out.push_back("two blanks in a row");

  // Holds the reasons already given, so a character that occurs five times is reported once.
  std::set<std::string> seen;
  for (const std::string& c : utf8_chars(text)) {
    // The cast is needed because std::isalpha is undefined for negative char values. Umlauts pass
    // for "de" alone; the "be" entries, which both device languages draw, must do without them.
    const bool ok = c == " " || (c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0]))) ||
                    (is_umlaut(c) && language == "de");
    if (ok) continue;
    std::string reason = char_reason(c, language);
    if (seen.insert(reason).second) out.push_back(std::move(reason));
  }

  for (const std::string& word : string_split(text, " ")) {
    const std::size_t n = utf8_length(word);
    if (n > board_columns) out.push_back("word '" + word + "' has " + std::to_string(n) + " letters (at most 14)");
  }

  const std::size_t length = utf8_length(text);
  // Counting bytes is enough here, since a blank never occurs inside a multi-byte UTF-8 character.
  const std::size_t blanks = static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
  const int rows = board_layout_rows(length, blanks);
  const std::size_t lines = board_lines(text).size();
  // Long words can waste space: words of 5, 11 and 5 letters make 23 characters and so 2 rows, yet
  // no two of them share a line, which takes 3. One row needs no test, as 14 characters always
  // fit.
  if (rows > 1 && lines > static_cast<std::size_t>(rows))
    out.push_back("needs " + std::to_string(lines) + " board lines but its length (" + std::to_string(length) +
                  ") gives " + std::to_string(rows));
  return out;
}

std::vector<WordProblem> check_word_file(std::string_view file_text, int type, std::string_view file_name) {
  std::vector<WordProblem> out;
  const std::string file(file_name);
  // Must come before the table access below, which uses the type as its index.
  if (type < 0 || type > 11) return {{file, "-", "not a building type"}};
  const ThemeWords& theme = theme_words()[static_cast<std::size_t>(type)];
  const IniFile ini = IniFile::parse(file_text);
  if (!ini.has_section(theme.section)) return {{file, "[" + std::string(theme.section) + "]", "section missing"}};

  const nlohmann::json store = build_theme_store(ini, theme);

  // Keys: written twice, or never read by the game (gap, leading zero, unknown run). The keys
  // behind one gap make one line, named by the first of them.
  std::map<std::string, std::pair<std::string, int>> behind_gap;  // run -> first key, count
  // The map sorts by run name; this keeps the order in which the runs were met in the file.
  std::vector<std::string> gap_order;
  for (const auto& [key, times] : raw_keys(file_text, theme.section)) {
    if (times > 1) out.push_back({file, key, "key written " + std::to_string(times) + " times"});
    if (store.contains(key)) continue;
    const auto parts = parse_key(key);
    const bool known_run = parts && std::any_of(theme.runs.begin(), theme.runs.end(), [&](const WordRun& r) {
                             return r.category == parts->category && r.language == parts->language;
                           });
    if (!known_run) {
      out.push_back({file, key, "not a key of this theme's runs"});
    } else if (parts->leading_zero) {
      // build_theme_store forms its keys from plain numbers, so it looks for "tier5de" and never
      // for "tier05de".
      out.push_back({file, key, "number with a leading zero is never read"});
    } else {
      const std::string run = parts->category + "N" + parts->language;
      auto [it, fresh] = behind_gap.emplace(run, std::pair{key, 0});
      if (fresh) gap_order.push_back(run);
      // Keys may stand in any order in the file, so the lowest number wins. With 1, 2, 9 and 4
      // present, 9 is noted first, then replaced by 4, and the count ends at 2.
      if (parse_key(it->second.first)->number > parts->number) it->second.first = key;
      ++it->second.second;
    }
  }
  for (const std::string& run : gap_order) {
    const auto& [first, count] = behind_gap[run];
    out.push_back({file, first,
                   "never read: run " + run + " has a gap before it" +
                       (count > 1 ? " (" + std::to_string(count) + " keys behind the gap)" : "")});
  }

  // Entry texts.
  for (const auto& [key, value] : store.items()) {
    const auto parts = parse_key(key);
    const auto reasons = text_problems(value.get<std::string>(), parts ? parts->language : "");
    if (!reasons.empty()) out.push_back({file, key, join(reasons)});
  }

  // Counts, then duplicates within the pool a device of each language draws from.
  std::set<std::string> reported_runs;
  for (const std::string_view lang : {"de", "en"}) {
    std::map<std::string, std::string> pool;  // board text -> first key
    for (const DrawnRun& run : refill_runs(type, lang)) {
      const std::string run_name = run.category + "N" + run.language;
      int have = 0;
      while (have < run.count && store.contains(run.category + std::to_string(have + 1) + run.language)) ++have;
      if (have < run.count && reported_runs.insert(run_name).second)
        out.push_back({file, run.category + std::to_string(have + 1) + run.language,
                       "run " + run_name + " has " + std::to_string(have) + " entries, the game draws " +
                           std::to_string(run.count)});
      for (int n = 1; n <= have; ++n) {
        const std::string key = run.category + std::to_string(n) + run.language;
        const std::string text = board_upper(store[key].get<std::string>());
        // emplace keeps the first key of a text, so every later copy is reported against that one.
        auto [it, fresh] = pool.emplace(text, key);
        // Two equal "be" texts would show up in both pools, so they are reported for "de" alone.
        // refill_runs lists "be" runs first, so a clash with an English text falls on the English
        // key and is still reported.
        if (!fresh && it->second != key && (run.language != "be" || lang == "de"))
          out.push_back({file, key, "same text as " + it->second + " in the " + std::string(lang) + " pool"});
      }
    }
  }
  return out;
}

std::vector<WordProblem> check_word_files(const ShippedData& shipped, const std::vector<std::string>& only) {
  std::vector<WordProblem> out;
  for (int type = 0; type < 12; ++type) {
    const std::string name(theme_words()[static_cast<std::size_t>(type)].word_file);
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    const auto text = shipped.read(std::string(shipped_data_folder) + name);
    if (!text) {
      // An unreadable file costs one line, and the remaining files are still checked.
      out.push_back({name, "-", "cannot read the file"});
      continue;
    }
    auto found = check_word_file(*text, type, name);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace wt
