/*
 * Runs the game for a set number of frames on an SDL platform and returns the picture of the last
 * one. A full run is unpaced, silent and offscreen; seed and input script are in place before the
 * first screen starts, and the caller's setup follows before any frame runs.
 */
#include "app/screenshot.h"

#include "app/app.h"

namespace wt {

Image render_frames(SdlPlatform& platform, Game& game, int frames, const std::filesystem::path& png,
                    const std::function<void(Game&, int frame)>& each_frame) {
  for (int i = 1; i <= frames && game.running(); ++i) {
    if (each_frame) each_frame(game, i);
    // The capture is requested just before the final frame runs. A game that stops earlier, say at
    // frame 12 of 30, never requests it, and render_game reports an empty image as an error.
    if (i == frames) platform.capture_next_frame(png);
    game.frame();
  }
  return platform.captured();
}

std::optional<Image> render_game(const RenderRun& run, std::string& error) {
  if (run.save_dir.empty()) {
    error = "render_game needs a save folder";
    return std::nullopt;
  }
  SdlOptions o;
  o.options.display_w = run.display_w;
  o.options.display_h = run.display_h;
  o.options.os = run.os;
  o.options.os_given = true;
  o.options.lang = run.lang;
  o.options.save_dir = run.save_dir;
  o.options.data_dir = run.data_dir;
  o.options.seed = run.seed;
  o.options.clock = run.clock;
  o.art_dir = run.art_dir;
  o.paced = false;
  o.audio = false;
  o.offscreen = true;
  auto platform = make_sdl_platform(o, error);
  if (!platform) return std::nullopt;
  auto game = make_game(*platform);
  game->seed(run.seed);
  platform->load_script(run.script);
  game->start(Screen::startup);
  if (run.setup) run.setup(*game);
  Image img = render_frames(*platform, *game, run.frames, run.png, run.each_frame);
  if (img.empty()) {
    error = "no frame was drawn";
    return std::nullopt;
  }
  return img;
}

}  // namespace wt
