#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/folder_data.h"
#include "platform/headless/recording_canvas.h"
#include "platform/input_router.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace wt {

struct HeadlessOptions {
  int width = 1080, height = 1920;
  OsType os = OsType::desktop;
  DeviceClass device = DeviceClass::phone;
  std::string language = "en";
  double start_datetime = 42434.5;  // 5 March 2016, noon
  std::uint64_t seed = 1;
  Insets safe_area;  // emulated, as --safe-area does in the window
  // The shipped files: the bundle's folder (empty: default_asset_dir()), with the data and
  // art folders each replaceable by a test's own copy.
  std::filesystem::path data_dir, art_dir, save_dir, asset_dir;
};

// The platform of tests and --headless runs: no window, no audio device, a virtual clock that
// advances one frame per frame, input fed at frame numbers, and everything recorded.
class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessOptions o);

  // Feeding the run. Frame numbers count the frames polled so far (the first poll is frame 1).
  void schedule(std::uint64_t frame, InputEvent e);
  void press(std::uint64_t frame, double x, double y);
  void release(std::uint64_t frame, double x, double y);
  void tap(std::uint64_t frame, double x, double y) { press(frame, x, y), release(frame + 1, x, y); }
  void back_key(std::uint64_t frame);
  void key(std::uint64_t frame, std::string name);  // a computer-keyboard key (key_name_valid)
  void answer_dialog(int id, bool yes);             // delivered at the next poll
  void set_paused(bool p) { paused_ = p; }
  // Runs `f` at the start of the given frame's poll (OS pause, dialog answers, clock jumps).
  void at(std::uint64_t frame, std::function<void()> f) { actions_.emplace(frame, std::move(f)); }
  int last_dialog() const { return input_.last_question(); }
  bool dialog_open() const { return input_.dialog().open(); }
  void set_datetime(double dt) { datetime_ = dt; }
  std::uint64_t polls() const { return polls_; }

  // What the run did.
  struct SoundState {
    bool playing = false, looped = false;
    double gain = 1;
    int plays = 0;
  };
  const SoundState& sound(SoundId s) const { return sounds_[static_cast<int>(s)]; }
  std::vector<std::string> log_lines;
  std::vector<std::string> questions;
  std::vector<std::string> opened_urls;
  bool power_saving = true;
  int texture_releases = 0;
  double logical_w = 0, logical_h = 0, logical_left = 0;
  bool direct_drawing = false;
  RecordingCanvas recorder;
  DesktopAdNetwork ad_network;
  LoggingAttribution attribution_service;

  // Platform.
  int display_width() const override { return width_; }
  int display_height() const override { return height_; }
  void set_window_size(int w, int h) override;
  void set_direct_drawing() override { direct_drawing = true; }
  void set_logical_size(double w, double h) override { logical_w = w, logical_h = h; }
  void set_logical_left(double x) override { logical_left = x; }
  Insets safe_area() const override { return opt_.safe_area; }
  OsType os() const override { return opt_.os; }
  DeviceClass device_class() const override { return opt_.device; }
  std::string language() const override { return opt_.language; }
  double local_datetime() const override { return datetime_; }
  std::uint64_t clock_seed() override { return opt_.seed + seed_calls_++; }
  const ShippedData& shipped() const override { return shipped_; }
  std::filesystem::path save_dir() const override { return opt_.save_dir; }
  void poll(std::vector<InputEvent>& out) override;
  // The video notifications the last poll handed to the game (the playing programs check what
  // each one was worth).
  const std::vector<InputEvent>& rewards_polled() const { return rewards_polled_; }
  bool os_paused() const override { return paused_; }
  void load_script(const std::vector<ScriptEvent>& events) override;
  bool pointer_down() const override { return input_.down(); }
  double pointer_x() const override { return input_.x(); }
  double pointer_y() const override { return input_.y(); }
  void begin_frame() override { recorder.clear(); }
  Canvas& canvas() override { return recorder; }
  void end_frame() override {}
  void wait_for_next_frame() override {}
  void release_textures() override { ++texture_releases; }
  void play_sound(SoundId s, bool loop) override;
  void stop_sound(SoundId s) override { sounds_[static_cast<int>(s)].playing = false; }
  void pause_all_sounds() override { all_paused_ = true; }
  void resume_all_sounds() override { all_paused_ = false; }
  void set_gain(SoundId s, double g) override { sounds_[static_cast<int>(s)].gain = g; }
  double gain(SoundId s) const override { return sounds_[static_cast<int>(s)].gain; }
  bool is_playing(SoundId s) const override { return sounds_[static_cast<int>(s)].playing; }
  int show_question(std::string_view text) override;
  void open_url(std::string_view url) override { opened_urls.emplace_back(url); }
  void set_power_saving(bool allowed) override { power_saving = allowed; }
  void end_program() override { ended_ = true; }
  bool ending() const override { return ended_; }
  void log(std::string_view line) override { log_lines.emplace_back(line); }
  AdNetwork& ads() override { return ad_network; }
  Attribution& attribution() override { return attribution_service; }
  // No system ends a headless run between frames: the pause watcher's own writing suffices.
  void set_pause_writer(std::function<void()>) override {}

  bool log_contains(std::string_view needle) const;
  bool sounds_paused() const { return all_paused_; }

 private:
  HeadlessOptions opt_;
  FolderData shipped_;
  int width_, height_;
  double datetime_;
  std::uint64_t polls_ = 0, seed_calls_ = 0;
  std::multimap<std::uint64_t, InputEvent> scheduled_;
  std::vector<InputEvent> immediate_;
  std::vector<InputEvent> rewards_polled_;
  std::multimap<std::uint64_t, std::function<void()>> actions_;
  std::array<SoundState, sound_count> sounds_{};
  bool paused_ = false, ended_ = false, all_paused_ = false;
  // The same path as the windowed game's: an open question takes the pointer.
  InputRouter input_;
};

}  // namespace wt
