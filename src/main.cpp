// Parses the command line, picks the platform and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/options.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/app.h"

// Returns 0 after printing the help, 2 for bad arguments or an unusable input script, 1 when the
// windowed platform can't be made, and otherwise whatever run_game returns.
int main(int argc, char** argv) {
  using namespace wt;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = parse_options(args, error);
  if (!options) {
    // A request for help also comes back as no options, told apart by the error text; it goes to
    // stdout and counts as success.
    if (error == "help") {
      std::fputs(usage_text().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "wheeltown: %s\n%s", error.c_str(), usage_text().c_str());
    return 2;
  }
  std::vector<ScriptEvent> script;
  // The script is read and parsed before any platform exists, so a bad one ends the program before
  // a window opens. Without an input file the script stays empty.
  if (!options->input.empty()) {
    auto text = read_file(options->input);
    if (!text) {
      std::fprintf(stderr, "wheeltown: cannot read input file %s\n", options->input.c_str());
      return 2;
    }
    auto parsed = parse_input_script(*text, error);
    if (!parsed) {
      std::fprintf(stderr, "wheeltown: %s: %s\n", options->input.c_str(), error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }
  const auto assets = default_asset_dir();
  if (options->data_dir.empty()) options->data_dir = assets / "data";
  if (options->save_dir.empty()) options->save_dir = default_save_dir();

  if (options->headless) {
    HeadlessOptions h;
    // Only the width is tested, so the parser has to set width and height together.
    if (options->display_w) {
      h.width = *options->display_w;
      h.height = *options->display_h;
    } else {
      h.width = 1080;
      h.height = 1920;
    }
    h.os = options->os;
    h.device = options->os == OsType::desktop ? DeviceClass::desktop : DeviceClass::phone;
    h.language = options->lang.empty() ? "en" : options->lang;
    if (options->clock) h.start_datetime = *options->clock;
    if (options->seed) h.seed = *options->seed;
    h.data_dir = options->data_dir;
    h.art_dir = assets / "art";
    h.save_dir = options->save_dir;
    HeadlessPlatform platform(h);
    const int rc = run_game(platform, *options, script);
    // The headless platform just collects its log lines, so they reach stderr here, after the run
    // has finished.
    for (const auto& line : platform.log_lines) std::fprintf(stderr, "%s\n", line.c_str());
    return rc;
  }
  auto platform = make_sdl_platform(*options, error);
  if (!platform) {
    std::fprintf(stderr, "wheeltown: %s\n", error.c_str());
    return 1;
  }
  return run_game(*platform, *options, script);
}
