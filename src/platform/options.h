#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace wt {

// One timed event of an input file (see README: "Input files").
struct ScriptEvent {
  enum class Type { press, release, hold, back, answer, pause, resume, quit, key, video_close };
  std::uint64_t frame = 0;
  Type type = Type::press;
  double x = 0, y = 0;
  bool yes = false;
  std::string key{};  // key: its name, as key_name_valid accepts it
};

// Parses an input file's text; on a bad line returns nullopt and sets `error` to a message
// naming the line.
std::optional<std::vector<ScriptEvent>> parse_input_script(std::string_view text, std::string& error);
std::string format_script_event(const ScriptEvent& e);
// A whole number of decimal digits and nothing else.
bool parse_u64(std::string_view s, std::uint64_t& out);

// How a run is set up: what the command line asked for (see app/command_line.h).
struct Options {
  bool headless = false;
  std::optional<std::uint64_t> frames;
  std::filesystem::path input, dump, record, save_dir, data_dir;
  std::filesystem::path screenshot;  // windowed: the last frame (or frame --frames) as PNG
  std::optional<int> display_w, display_h;
  std::optional<Insets> safe_area;  // emulated on the desktop: pixels of the display kept clear
  OsType os = OsType::desktop;
  bool os_given = false;
  std::string lang;  // empty: the OS language
  std::optional<std::uint64_t> seed;
  std::optional<double> clock;  // local date-time in the game's day count
  // Programs that play the game headless: rounds of autoplay, or frames of random input.
  std::optional<std::uint64_t> autoplay, monkey;
  std::filesystem::path report;  // where their report goes (JSON)
};

}  // namespace wt
