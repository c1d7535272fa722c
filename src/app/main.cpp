// Parses the command line, picks the platform and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/files.h"
#include "platform/headless/headless_platform.h"
#include "app/command_line.h"
#include "platform/options.h"
#include "platform/sdl/sdl_platform.h"
#include "app/app.h"
#include "app/bots/bot_runs.h"
#include "app/startup_checks.h"
#include "platform/headless/folder_data.h"
#include "engine/text_util.h"

int main(int argc, char** argv) {
  using namespace wt;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::string usage = usage_text();
  auto options = parse_options(args, error);
  if (!options) {
    if (error == "help") {
      std::fputs(usage.c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "wheeltown: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  const auto assets = default_asset_dir();
  if (options->data_dir.empty()) options->data_dir = assets / "data";
  // A program playing the game gets a fresh save folder of its own unless one is named.
  const bool playing = options->autoplay || options->monkey;
  if (options->save_dir.empty() && !playing) options->save_dir = default_save_dir();
  // Checked before the platform starts: nothing is written to the save folder for a run that
  // cannot work, and a bad output path is found now rather than at the end of the run.
  {
    std::vector<std::string> problems;
    std::error_code ec;
    const auto& data_dir = options->data_dir;
    if (!std::filesystem::is_directory(data_dir, ec))
      problems.push_back("the data folder " + printable_text(data_dir.string()) +
                         (std::filesystem::exists(data_dir, ec) ? " is not a folder" : " does not exist"));
    else problems = data_file_problems(FolderData({}, data_dir), data_dir.string());
    for (auto& p : path_problems(*options)) problems.push_back(std::move(p));
    for (const auto& p : problems) std::fprintf(stderr, "wheeltown: %s\n", p.c_str());
    if (!problems.empty()) return 2;
  }
  std::vector<ScriptEvent> script;
  if (!options->input.empty()) {
    auto text = read_file(options->input);
    if (!text) {
      std::fprintf(stderr, "wheeltown: cannot read input file %s\n", printable_text(options->input.string()).c_str());
      return 2;
    }
    auto parsed = parse_input_script(*text, error);
    if (!parsed) {
      std::fprintf(stderr, "wheeltown: %s: %s\n", printable_text(options->input.string()).c_str(), error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }
  if (options->headless) {
    HeadlessOptions h;
    if (options->display_w) {
      h.width = *options->display_w;
      h.height = *options->display_h;
    } else {
      h.width = 1080;
      h.height = 1920;
    }
    // An emulated display stands for a phone or tablet, as in the windowed game.
    h.os = options->os_given || !options->display_w ? options->os : OsType::android;
    h.device = h.os == OsType::desktop        ? DeviceClass::desktop
               : h.height * 10 < h.width * 16 ? DeviceClass::tablet
                                              : DeviceClass::phone;
    h.language = options->lang.empty() ? "en" : options->lang;
    if (options->safe_area) h.safe_area = *options->safe_area;
    if (options->clock) h.start_datetime = *options->clock;
    if (options->seed) h.seed = *options->seed;
    h.data_dir = options->data_dir;
    h.art_dir = assets / "art";
    h.save_dir = options->save_dir;
    if (playing) return run_playing_program(h, *options);
    HeadlessPlatform platform(h);
    const int rc = run_game(platform, *options, script);
    for (const auto& line : platform.log_lines) std::fprintf(stderr, "%s\n", line.c_str());
    return rc;
  }
  SdlOptions sdl;
  if (!options->screenshot.empty()) {
    sdl.screenshot = options->screenshot;
    sdl.screenshot_frame = *options->frames;
    sdl.paced = false;
  }
  sdl.options = *options;
  bool no_display = false;
  auto platform = make_sdl_platform(sdl, error, &no_display);
  if (!platform) {
    std::fprintf(stderr, "wheeltown: %s\n", error.c_str());
    return no_display ? 2 : 1;
  }
  return run_game(*platform, *options, script);
}
