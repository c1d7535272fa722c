#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/device.h"

namespace wt {

enum class OsType { desktop, android, ios };
enum class DeviceClass { phone, tablet, desktop };
enum class SoundId { tick, coin_flip, wrong, award, music_city, music_wheel };
inline constexpr int sound_count = 6;

std::string_view os_name(OsType os);

// Pixels along each edge of the screen that the system covers (a notch, a status bar, a home
// indicator): buttons and texts stay out of them.
struct Insets {
  int top = 0, bottom = 0, left = 0, right = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

// The desktop window for a screen: it stands for a phone held upright, so it is the largest
// 3:4 rectangle of at most 600 x 800 that fits the screen whole.
std::pair<int, int> desktop_window_size(int screen_w, int screen_h);

// The folders of a run on the desktop: the shipped assets (data, art, settings file) and the
// player's folder, $XDG_DATA_HOME/wheeltown.
std::filesystem::path default_asset_dir();
std::filesystem::path default_save_dir();
std::string_view sound_name(SoundId s);

struct ScriptEvent;

// The rewarded-video network as the game sees it; rewards arrive as ad_reward events.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void initialize(std::string_view app_id, const std::vector<std::string>& zone_ids) = 0;
  virtual bool initialized() const = 0;
  virtual bool available(std::string_view zone_id) const = 0;
  virtual void show(std::string_view zone_id) = 0;
  // Once a frame, from the frame loop: the reward notifications the network queued since the
  // last call (a real SDK's callbacks come on its own threads and only queue), as ad_reward
  // events; a stand-in also advances its video here.
  virtual void tick(std::vector<InputEvent>& out) = 0;

  // A network that leaves the drawing of its video to the game (the desktop stand-in) says
  // what to draw while one plays; a real network draws its own video and answers nullopt.
  struct StandInVideo {
    int frames_left = 0;  // until the video has run to its end
    int frames_total = 0;
    bool finished() const { return frames_left <= 0; }
  };
  virtual std::optional<StandInVideo> stand_in_video() const { return std::nullopt; }
  // The stand-in's close control: after the video's end it rewards, before it nothing is
  // granted. A real network has its own controls.
  virtual void close_stand_in() {}
};

// The install-attribution service; nothing is read back from it but the device's user id.
class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual std::string user_id() const = 0;
  virtual void initialize(std::string_view advertiser_id, std::string_view conversion_key, std::string_view user_id,
                          bool existing_user) = 0;
  virtual void on_started_session() = 0;
  virtual void track_custom_event(std::string_view category, std::string_view name, double n) = 0;
};

// The device under the game: what the frame loop needs (Device), and display, clock, sound,
// dialogs and services.
// The SDL platform and the headless platform implement it; nothing else touches the device.
class Platform : public Device {
 public:
  // Display and device.
  virtual int display_width() const = 0;
  virtual int display_height() const = 0;
  virtual void set_window_size(int w, int h) = 0;  // desktop: the window becomes the display
  virtual void set_direct_drawing() = 0;           // no intermediate full-screen surface
  virtual void set_logical_size(double w, double h) = 0;
  // The logical x of the screen's left edge: below 0 where the screen is wider than the game's
  // layout, which then stands centred with the backgrounds drawn out to the edges.
  virtual void set_logical_left(double x) = 0;
  // The pixels along the screen's edges the system covers (a notch, a status bar, a home
  // indicator), within display_width x display_height: the game draws its backgrounds under
  // them and keeps its buttons and texts out.
  virtual Insets safe_area() const { return {}; }
  virtual OsType os() const = 0;
  virtual DeviceClass device_class() const = 0;
  virtual std::string language() const = 0;  // two-letter code, "en" when unknown

  // Clock.
  virtual double local_datetime() const = 0;  // days since 1899-12-30 plus the day's fraction

  // Input (besides the events of Device::poll).
  virtual bool os_paused() const = 0;
  // Replays a recorded or written input script (timed presses, releases, keys, answers).
  virtual void load_script(const std::vector<ScriptEvent>& events) = 0;
  virtual bool pointer_down() const = 0;
  virtual double pointer_x() const = 0;
  virtual double pointer_y() const = 0;

  // Drawing (besides Device's frame).
  virtual void wait_for_next_frame() = 0;  // paces windowed play; headless returns at once
  virtual void release_textures() = 0;
  // A new screen begins: besides what release_textures frees, the last screen's largest
  // images go before the new screen's first frame makes its own.
  virtual void release_screen_images() { release_textures(); }

  // Sound.
  virtual void play_sound(SoundId s, bool loop) = 0;
  virtual void stop_sound(SoundId s) = 0;
  virtual void pause_all_sounds() = 0;
  virtual void resume_all_sounds() = 0;
  virtual void set_gain(SoundId s, double gain) = 0;
  virtual double gain(SoundId s) const = 0;
  virtual bool is_playing(SoundId s) const = 0;

  // Dialogs and the outside world.
  virtual int show_question(std::string_view text) = 0;  // answer arrives as dialog_answer
  virtual void open_url(std::string_view url) = 0;
  virtual void set_power_saving(bool allowed) = 0;
  virtual AdNetwork& ads() = 0;
  virtual Attribution& attribution() = 0;

  // What the game writes when the OS pauses it. The platform runs it itself, at once, where
  // the OS may end the app before another frame runs: when the system terminates the app, and
  // when it is sent to the background. Empty: nothing to write. The game clears it before
  // what it refers to goes away.
  virtual void set_pause_writer(std::function<void()> write) = 0;
};

}  // namespace wt
