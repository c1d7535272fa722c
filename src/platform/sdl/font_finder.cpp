// Finding the font file of each face: the bundle's, else an installed one with every German
// letter the game shows (known paths first, then fontconfig).
#include "platform/sdl/font_finder.h"

#include <SDL_ttf.h>
#ifndef WT_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <array>
#include <cstdint>
#include <map>

namespace wt {
namespace {

// Every letter of the German interface and word lists must be in each face.
constexpr std::array<std::uint32_t, 13> german_letters{0xC4,   0xD6,   0xDC,   0xE4,   0xF6,   0xFC, 0xDF,
                                                       0x20AC, 0x201E, 0x201C, 0x2013, 0x1E9E, 0x41};

struct FaceWanted {
  const char* files[4];  // known file names under the usual font folders
  const char* pattern;   // fontconfig pattern when none of them is there
};

constexpr FaceWanted wanted[4] = {
    {{"truetype/quicksand/Quicksand-Bold.ttf", "opentype/quicksand/Quicksand-Bold.otf",
      "truetype/dejavu/DejaVuSans-Bold.ttf", nullptr},
     "Quicksand:style=Bold"},
    {{"truetype/quicksand/Quicksand-Medium.ttf", "truetype/quicksand/Quicksand-Regular.ttf",
      "truetype/dejavu/DejaVuSans.ttf", nullptr},
     "Quicksand:style=Medium"},
    {{"truetype/quicksand/Quicksand-Bold.ttf", "opentype/quicksand/Quicksand-Bold.otf",
      "truetype/dejavu/DejaVuSans-Bold.ttf", nullptr},
     "Quicksand:style=Bold"},
    {{"truetype/quicksand/Quicksand-Bold.ttf", "opentype/quicksand/Quicksand-Bold.otf",
      "truetype/dejavu/DejaVuSans-Bold.ttf", nullptr},
     "Quicksand:style=Bold"},
};

bool covers_german(const std::filesystem::path& file) {
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), 20);
  if (!f) return false;
  bool ok = true;
  // U+1E9E (capital sharp s) and U+0041 are not required; the rest is.
  for (std::size_t i = 0; i + 2 < german_letters.size(); ++i)
    if (!TTF_GlyphIsProvided32(f, german_letters[i])) ok = false;
  TTF_CloseFont(f);
  return ok;
}

#ifndef WT_NO_FONTCONFIG
// The installed font file fontconfig chooses for a pattern; empty when it has none.
std::filesystem::path fc_match(FcConfig* config, const char* pattern) {
  if (!config) return {};
  std::filesystem::path out;
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!p) return {};
  FcConfigSubstitute(config, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, p, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      out = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(p);
  return out;
}
#else
// A phone's build: no fontconfig; the bundle's fonts are all there is.
struct FcConfig;
FcConfig* FcInitLoadConfigAndFonts() { return nullptr; }
void FcConfigDestroy(FcConfig*) {}
std::filesystem::path fc_match(FcConfig*, const char*) { return {}; }
#endif

}  // namespace

bool FontFiles::complete() const {
  for (std::size_t f = 0; f < files.size(); ++f)
    if (files[f].empty() && shipped[f].empty()) return false;
  return true;
}

FontFiles find_font_files() { return find_font_files({"/usr/share/fonts", "/usr/local/share/fonts"}); }

FontFiles find_font_files(const std::vector<std::filesystem::path>& roots) {
  FontFiles out;
  // fontconfig's library (its cache makes a match a fraction of a millisecond); started
  // only when a known file is missing. Each file's German coverage is checked once.
  FcConfig* config = nullptr;
  bool config_tried = false;
  std::map<std::string, bool> covers;
  auto usable = [&](const std::filesystem::path& c) {
    std::error_code ec;
    if (c.empty() || !std::filesystem::is_regular_file(c, ec)) return false;
    auto [it, fresh] = covers.emplace(c.string(), false);
    if (fresh) it->second = covers_german(c);
    return it->second;
  };
  for (int face = 0; face < 4; ++face) {
    auto& chosen = out.files[static_cast<std::size_t>(face)];
    // The known files of the preferred face, then fontconfig's answer, then the plain fallback.
    for (int i = 0; i < 4 && chosen.empty(); ++i) {
      const char* file = wanted[face].files[i];
      if (!file) continue;
      if (i == 2) {
        if (!config_tried) {
          config_tried = true;
          config = FcInitLoadConfigAndFonts();
        }
        if (auto c = fc_match(config, wanted[face].pattern); usable(c)) {
          chosen = c;
          break;
        }
      }
      for (const auto& root : roots)
        if (auto c = root / file; usable(c)) {
          chosen = c;
          break;
        }
    }
    if (chosen.empty())
      out.error += std::string("no installed font with full German coverage for ") + wanted[face].pattern + "; ";
  }
  if (config) FcConfigDestroy(config);
  return out;
}

}  // namespace wt
