#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

class ShippedData;

// One fault of a word file entry. `key` is the entry's key, or the section / "-" for faults of
// the file itself.
struct WordProblem {
  std::string file, key, reason;
};

// Rows of the board layout a text of `length` characters (blanks included) with `blanks`
// blanks gets: 1, 2, 3 or 4.
int board_layout_rows(std::size_t length, std::size_t blanks);
// The text broken into board lines: words joined by one blank while a line stays within 14
// characters. Unlimited rows; compare the count with board_layout_rows.
std::vector<std::string> board_lines(std::string_view text);

// Every reason an entry text cannot be played, for an entry of `language` ("de", "en", "be").
// Empty when the text is playable.
std::vector<std::string> text_problems(std::string_view text, std::string_view language);

// Checks the word file of building type `type` given as its raw text: the section, the keys
// (runs without gaps, no key twice, no key the game never reads), every entry's text, the
// counts the game draws of each run, and no text twice within one language's pool.
std::vector<WordProblem> check_word_file(std::string_view file_text, int type, std::string_view file_name);

// Checks the twelve word files of the shipped data folder (a file that cannot be read is one
// problem), or only the named ones when `only` is not empty.
std::vector<WordProblem> check_word_files(const ShippedData& shipped, const std::vector<std::string>& only = {});

}  // namespace wt
