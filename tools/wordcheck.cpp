// Checks the shipped theme word files: every entry playable on the board, runs without gaps,
// the counts the game draws, no text twice in one language's pool.
//   wordcheck <data-dir> [file.ini ...]
// Prints one line per problem (file: key: reason) and exits 1 when there is any.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/folder_data.h"
#include "words/word_check.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data-dir> [file.ini ...]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> only(argv + 2, argv + argc);
  const wt::FolderData folder({}, argv[1]);
  const auto problems = wt::check_word_files(folder, only);
  for (const auto& p : problems) std::printf("%s: %s: %s\n", p.file.c_str(), p.key.c_str(), p.reason.c_str());
  std::fprintf(stderr, "%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
  return problems.empty() ? 0 : 1;
}
