#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace wt {

// Where the shipped files lie inside the bundle: "data/zoo.ini", "art/city.manifest",
// "fonts/Quicksand-Bold.ttf", "settings.ini".
inline constexpr std::string_view shipped_data_folder = "data/";
inline constexpr std::string_view shipped_art_folder = "art/";
inline constexpr std::string_view shipped_font_folder = "fonts/";
inline constexpr std::string_view shipped_settings_file = "settings.ini";

// Everything the game ships (data files, art, manifests, settings, fonts), read through the
// platform: on a phone these files lie inside the app package, which only the platform's file
// streams reach, so nothing else opens them. Names are relative, with "/" between folders.
class ShippedData {
 public:
  virtual ~ShippedData() = default;
  // The whole file, or nullopt when it is missing, unreadable or the name is not a valid one.
  virtual std::optional<std::string> read(std::string_view name) const = 0;

  // The file parsed as INI sections; nullopt when it cannot be read.
  std::optional<IniFile> read_ini(std::string_view name) const;
  // The file's lines without their line ends; nullopt when it cannot be read.
  std::optional<std::vector<std::string>> read_lines(std::string_view name) const;
};

// A name may only reach into the bundle: relative, no "." or ".." part, no empty part, no
// backslash or NUL. Names are built from shipped and outside text (a language code), so the
// readers refuse every other one.
bool valid_shipped_name(std::string_view name);

}  // namespace wt
