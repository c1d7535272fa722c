#pragma once
// Screenshots of the real renderer, for render tests of every subsystem and for bug reports.
// Works without a display: SdlOptions::offscreen (or SDL_VIDEODRIVER=offscreen with
// SDL_RENDER_DRIVER=software) draws into memory.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/sdl/sdl_platform.h"

namespace wt {

// Runs `frames` frames of an existing game on its SDL platform and returns the last frame
// (written to `png` as well when given). `each_frame` runs before every frame.
Image render_frames(SdlPlatform& platform, Game& game, int frames, const std::filesystem::path& png = {},
                    const std::function<void(Game&, int frame)>& each_frame = {});

// One run of the whole game for a screenshot.
struct RenderRun {
  int display_w = 1080, display_h = 1920;  // the emulated display; the image has this size
  OsType os = OsType::android;
  std::string lang = "en";
  std::filesystem::path save_dir;           // a fresh folder; required
  std::filesystem::path data_dir, art_dir;  // empty: the shipped ones
  int frames = 30;
  std::uint64_t seed = 1;
  std::optional<double> clock;       // local date-time in the game's day count
  std::vector<ScriptEvent> script;   // presses, releases, answers at frame numbers
  std::filesystem::path png;         // written when not empty
  std::function<void(Game&)> setup;  // after the first screen has started
  std::function<void(Game&, int frame)> each_frame;
};

// Starts the game (make_game, first screen init) on an offscreen SDL platform with the
// software renderer and no audio, runs it and returns the last frame; nullopt with a message
// when the platform cannot start.
std::optional<Image> render_game(const RenderRun& run, std::string& error);

}  // namespace wt
