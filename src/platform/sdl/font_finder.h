#pragma once
// The font files of the four faces. Owns nothing but the answer: which file each face reads.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace wt {

// The font of each face: the bundle's file (read through the shipped data), else a file found
// at run time among the system's installed fonts; a face is accepted only when it has every
// German letter the game shows.
struct FontFiles {
  std::array<std::string, 4> shipped;          // indexed by Font: name in the bundle, first
  std::array<std::filesystem::path, 4> files;  // indexed by Font: the system's file
  std::string error;                           // why a face is missing, if one is
  bool complete() const;
};
FontFiles find_font_files();
// The same, looking for the known files under `roots` before asking fontconfig.
FontFiles find_font_files(const std::vector<std::filesystem::path>& roots);

}  // namespace wt
