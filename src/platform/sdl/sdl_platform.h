#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/options.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace wt {

// A frame read back from the renderer: 0xAARRGGBB pixels, row by row.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool empty() const { return pixels.empty(); }
  Color at(int x, int y) const;  // black outside the image
};
// Writes the image as PNG; false (with a message) when the file cannot be written.
bool save_png(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

// How the windowed platform starts: the command line, plus what tests and tools set.
struct SdlOptions {
  Options options;                  // display emulation, OS, language, folders, recording, clock, seed
  std::filesystem::path art_dir;    // empty: the shipped art
  std::filesystem::path screenshot; // written as PNG after frame `screenshot_frame` is drawn
  std::uint64_t screenshot_frame = 0;
  bool paced = true;                // hold 60 frames per second; tests run unpaced
  bool audio = true;                // false: no audio device at all
  bool offscreen = false;           // default to SDL's offscreen driver and the software renderer
  std::optional<std::filesystem::path> art_cache;  // rasterised art kept between runs; unset: the user's
                                                    // cache folder, empty: none
};

class SdlPlatform;
// The windowed platform on SDL2; nullptr with a message in `error` when it cannot start.
std::unique_ptr<Platform> make_sdl_platform(const Options& options, std::string& error);
std::unique_ptr<SdlPlatform> make_sdl_platform(const SdlOptions& options, std::string& error);

class SdlCanvas;
class SdlAudio;
class QuestionDialog;
struct SdlHandles;

// The real device: a window (or SDL's offscreen driver), the renderer, art, fonts, sound,
// input, the question dialog and the recording of a session.
class SdlPlatform final : public Platform {
 public:
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Screenshots: the next end_frame reads the frame back before presenting it (and writes it
  // to `png` when given). captured() then holds it.
  void capture_next_frame(std::filesystem::path png = {});
  const Image& captured() const { return captured_; }
  SdlCanvas& sdl_canvas() { return *canvas_; }
  std::string renderer_name() const;
  std::string audio_driver() const;
  int output_width() const;  // pixels of the drawing surface
  int output_height() const;
  std::uint64_t frames_drawn() const { return frames_; }
  std::uint64_t polls() const { return polls_; }  // the frame number of timed input events
  const std::vector<std::string>& log_lines() const { return log_lines_; }
  bool dialog_open() const;

  // Platform.
  int display_width() const override { return display_w_; }
  int display_height() const override { return display_h_; }
  void set_window_size(int w, int h) override;
  void set_direct_drawing() override { direct_drawing_ = true; }
  void set_logical_size(double w, double h) override;
  OsType os() const override { return os_; }
  DeviceClass device_class() const override { return device_; }
  std::string language() const override { return language_; }
  double local_datetime() const override;
  std::uint64_t clock_seed() override;
  std::filesystem::path data_dir() const override { return data_dir_; }
  std::filesystem::path art_dir() const override { return art_dir_; }
  std::filesystem::path save_dir() const override { return save_dir_; }
  void poll(std::vector<InputEvent>& out) override;
  bool os_paused() const override { return window_paused_ || script_paused_; }
  void load_script(const std::vector<ScriptEvent>& events) override;
  bool pointer_down() const override { return down_; }
  double pointer_x() const override { return px_; }
  double pointer_y() const override { return py_; }
  void begin_frame() override;
  Canvas& canvas() override;
  void end_frame() override;
  void wait_for_next_frame() override;
  void release_textures() override;
  void play_sound(SoundId s, bool loop) override;
  void stop_sound(SoundId s) override;
  void pause_all_sounds() override;
  void resume_all_sounds() override;
  void set_gain(SoundId s, double gain) override;
  double gain(SoundId s) const override;
  bool is_playing(SoundId s) const override;
  int show_question(std::string_view text) override;
  void open_url(std::string_view url) override;
  void set_power_saving(bool allowed) override;
  void end_program() override { ending_ = true; }
  bool ending() const override { return ending_; }
  void log(std::string_view line) override;
  AdNetwork& ads() override { return ad_network_; }
  Attribution& attribution() override { return attribution_; }

 private:
  friend std::unique_ptr<SdlPlatform> make_sdl_platform(const SdlOptions& options, std::string& error);
  explicit SdlPlatform(const SdlOptions& o);
  bool start(std::string& error);
  void fit_window(int display_w, int display_h);
  void to_logical(double wx, double wy, double& lx, double& ly) const;
  void record(ScriptEvent::Type type, double x = 0, double y = 0, bool yes = false);
  void deliver_answer(int id, bool yes, std::vector<InputEvent>& out);
  void pointer_event(InputEvent::Type type, double x, double y, bool from_script, std::vector<InputEvent>& out);
  void read_frame(Image& out);

  SdlOptions opt_;
  std::unique_ptr<SdlHandles> sdl_;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<QuestionDialog> dialog_;
  DesktopAdNetwork ad_network_;
  LoggingAttribution attribution_;

  std::filesystem::path data_dir_, art_dir_, save_dir_;
  std::ofstream log_file_, record_file_;
  std::vector<std::string> log_lines_;
  int display_w_ = 600, display_h_ = 800;
  double logical_w_ = 0, logical_h_ = 0;
  OsType os_ = OsType::desktop;
  DeviceClass device_ = DeviceClass::desktop;
  std::string language_ = "en";
  bool emulated_ = false, headless_video_ = false, direct_drawing_ = false;
  bool ending_ = false, window_paused_ = false, script_paused_ = false, minimized_ = false, focus_lost_ = false;
  bool down_ = false, dialog_owns_pointer_ = false;
  double px_ = 0, py_ = 0;
  bool moved_ = false;
  std::uint64_t polls_ = 0, frames_ = 0, seed_calls_ = 0;
  std::multimap<std::uint64_t, ScriptEvent> script_;
  int next_dialog_ = 1, last_dialog_ = 0;
  bool capture_ = false;
  std::filesystem::path capture_png_;
  Image captured_;
  int screenshot_count_ = 0;
  std::uint64_t frame_start_ = 0, next_frame_due_ = 0;
  double clock_base_ = 0;
  std::uint64_t clock_start_ticks_ = 0;
};

}  // namespace wt
