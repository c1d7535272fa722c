#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/input_router.h"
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
  Options options;                   // display emulation, OS, language, folders, recording, clock, seed
  std::filesystem::path art_dir;     // empty: the shipped art
  std::filesystem::path asset_dir;   // empty: the bundle (desktop_bundle_root; a phone's package)
  std::filesystem::path screenshot;  // written as PNG after frame `screenshot_frame` is drawn
  std::uint64_t screenshot_frame = 0;
  bool paced = true;                               // hold 60 frames per second; tests run unpaced
  bool audio = true;                               // false: no audio device at all
  bool offscreen = false;                          // default to SDL's offscreen driver and the software renderer
  std::optional<std::filesystem::path> art_cache;  // rasterised art kept between runs; unset: the user's
                                                   // cache folder, empty: none
  // A network SDK's bridges (phone builds); unset: the desktop stand-ins, the attribution
  // reporting our own install id.
  std::shared_ptr<AdNetwork> ads;
  std::shared_ptr<Attribution> attribution;
};

class SdlPlatform;
// The windowed platform on SDL2; nullptr with a message in `error` when it cannot start.
std::unique_ptr<Platform> make_sdl_platform(const Options& options, std::string& error);
// `no_display` (when given) tells a machine without a usable display from other failures.
std::unique_ptr<SdlPlatform> make_sdl_platform(const SdlOptions& options, std::string& error,
                                               bool* no_display = nullptr);

class SdlCanvas;
class SdlAudio;
class SdlShippedData;
class PhoneEvents;
struct PhoneAction;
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
  // How long the last frame's drawing took, its present included (the rest of a frame is the
  // game's update).
  double draw_ms() const { return draw_ms_; }
  const std::vector<std::string>& log_lines() const { return log_lines_; }
  bool dialog_open() const;
  bool in_background() const { return in_background_; }
  // Textures dropped by render resets, each made again when next drawn.
  std::uint64_t textures_to_remake() const { return textures_to_remake_; }

  // Platform.
  // The display the game lays itself out for: the whole screen, insets included.
  int display_width() const override { return display_w_; }
  int display_height() const override { return display_h_; }
  void set_window_size(int w, int h) override;
  void set_direct_drawing() override { direct_drawing_ = true; }
  void set_logical_size(double w, double h) override;
  void set_logical_left(double x) override { logical_left_ = std::isfinite(x) ? x : 0; }
  Insets safe_area() const override { return insets_; }
  OsType os() const override { return os_; }
  DeviceClass device_class() const override { return device_; }
  std::string language() const override { return language_; }
  double local_datetime() const override;
  std::uint64_t clock_seed() override;
  const ShippedData& shipped() const override;
  std::filesystem::path save_dir() const override { return save_dir_; }
  void poll(std::vector<InputEvent>& out) override;
  bool os_paused() const override { return window_paused_ || script_paused_; }
  void load_script(const std::vector<ScriptEvent>& events) override;
  bool pointer_down() const override { return input_.down(); }
  double pointer_x() const override { return input_.x(); }
  double pointer_y() const override { return input_.y(); }
  bool drawing_wanted() const override { return !in_background_; }
  void begin_frame() override;
  Canvas& canvas() override;
  void end_frame() override;
  void wait_for_next_frame() override;
  void release_textures() override;
  void release_screen_images() override;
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
  void log_unsaved(std::string_view line) override;
  AdNetwork& ads() override { return *ad_network_; }
  Attribution& attribution() override { return *attribution_; }
  void set_pause_writer(std::function<void()> write) override { pause_writer_ = std::move(write); }
  bool sounds_paused() const;

 private:
  friend std::unique_ptr<SdlPlatform> make_sdl_platform(const SdlOptions& options, std::string& error,
                                                        bool* no_display);
  explicit SdlPlatform(const SdlOptions& o);
  bool start(std::string& error);
  // The window's size and place for a display of w x h (see fit_window).
  struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
  };
  WindowPlace window_place(int w, int h) const;
  void fit_window(int display_w, int display_h);
  void to_logical(double wx, double wy, double& lx, double& ly) const;
  void record(ScriptEvent::Type type);  // the OS pause and resume; input records itself
  void read_frame(Image& out);
  // The pointer, from the mouse or the first finger; positions are window coordinates.
  void pointer_pressed(double wx, double wy, std::vector<InputEvent>& out);
  void pointer_released(double wx, double wy, std::vector<InputEvent>& out);
  void pointer_moved(double wx, double wy);
  void phone_action(const PhoneAction& a, std::vector<InputEvent>& out);

  SdlOptions opt_;
  std::unique_ptr<SdlHandles> sdl_;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<SdlAudio> audio_;
  InputRouter input_;  // mouse, keys and the replayed script, and the question they may answer
  std::unique_ptr<SdlShippedData> shipped_;
  std::unique_ptr<PhoneEvents> phone_;
  std::function<void()> pause_writer_;
  std::shared_ptr<AdNetwork> ad_network_;
  std::shared_ptr<Attribution> attribution_;

  std::filesystem::path save_dir_;
  std::ofstream log_file_, record_file_;
  std::vector<std::string> log_lines_;
  int display_w_ = 600, display_h_ = 800;
  Insets insets_;
  double logical_w_ = 0, logical_h_ = 0, logical_left_ = 0;
  OsType os_ = OsType::desktop;
  DeviceClass device_ = DeviceClass::desktop;
  std::string language_ = "en";
  bool emulated_ = false, headless_video_ = false, direct_drawing_ = false, no_display_ = false;
  bool ending_ = false, window_paused_ = false, script_paused_ = false, minimized_ = false, focus_lost_ = false;
  bool sounds_paused_by_os_ = false, in_background_ = false;
  std::uint64_t textures_to_remake_ = 0;
  bool pressed_this_poll_ = false;
  std::optional<std::pair<double, double>> held_release_;  // a quick tap's release, for the next poll
  std::uint64_t polls_ = 0, frames_ = 0, seed_calls_ = 0;
  std::multimap<std::uint64_t, ScriptEvent> script_;
  bool capture_ = false;
  std::filesystem::path capture_png_;
  Image captured_;
  int screenshot_count_ = 0;
  std::uint64_t frame_start_ = 0, next_frame_due_ = 0, draw_start_ = 0;
  double draw_ms_ = 0;
  double clock_base_ = 0;
  std::uint64_t clock_start_ticks_ = 0;
};

}  // namespace wt
