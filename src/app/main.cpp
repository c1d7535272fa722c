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

int main(int argc, char** argv) {
  using namespace wt;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // --screenshot FILE belongs to the windowed platform: it writes the last frame as PNG.
  std::filesystem::path screenshot;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (args[i] == "--screenshot") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        std::fprintf(stderr, "wheeltown: --screenshot needs a path\n");
        return 2;
      }
      screenshot = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  const std::string usage = usage_text() + "                 [--screenshot FILE (with --frames N: the frame to write)]\n";
  auto options = parse_options(args, error);
  if (!options) {
    if (error == "help") {
      std::fputs(usage.c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "wheeltown: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  if (!screenshot.empty() && options->headless) {
    std::fprintf(stderr, "wheeltown: --screenshot needs the renderer; it cannot be combined with --headless\n");
    return 2;
  }
  std::vector<ScriptEvent> script;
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
    if (options->display_w) {
      h.width = *options->display_w;
      h.height = *options->display_h;
    } else {
      h.width = 1080;
      h.height = 1920;
    }
    // An emulated display stands for a phone or tablet, as in the windowed game.
    h.os = options->os_given || !options->display_w ? options->os : OsType::android;
    h.device = h.os == OsType::desktop       ? DeviceClass::desktop
               : h.height * 10 < h.width * 16 ? DeviceClass::tablet
                                              : DeviceClass::phone;
    h.language = options->lang.empty() ? "en" : options->lang;
    if (options->clock) h.start_datetime = *options->clock;
    if (options->seed) h.seed = *options->seed;
    h.data_dir = options->data_dir;
    h.art_dir = assets / "art";
    h.save_dir = options->save_dir;
    HeadlessPlatform platform(h);
    const int rc = run_game(platform, *options, script);
    for (const auto& line : platform.log_lines) std::fprintf(stderr, "%s\n", line.c_str());
    return rc;
  }
  SdlOptions sdl;
  if (!screenshot.empty()) {
    if (!options->frames) options->frames = 60;
    sdl.screenshot = screenshot;
    sdl.screenshot_frame = *options->frames;
    sdl.paced = false;
  }
  sdl.options = *options;
  auto platform = make_sdl_platform(sdl, error);
  if (!platform) {
    std::fprintf(stderr, "wheeltown: %s\n", error.c_str());
    return 1;
  }
  return run_game(*platform, *options, script);
}
