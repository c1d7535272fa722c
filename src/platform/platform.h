#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace wt {

enum class OsType { desktop, android, ios };
enum class DeviceClass { phone, tablet, desktop };
enum class SoundId { tick, coin_flip, wrong, award, music_city, music_wheel };
inline constexpr int sound_count = 6;

std::string_view os_name(OsType os);
std::string_view sound_name(SoundId s);

// Something the device reported during the last frame. Positions are logical units.
struct ScriptEvent;

struct InputEvent {
  enum class Type { press, release, hold, back_key, dialog_answer, ad_reward, quit };
  Type type = Type::press;
  double x = 0, y = 0;
  int dialog_id = 0;
  bool yes = false;
  // ad_reward: the notification's fields "id", "currname" and "curramount".
  std::string zone, currency_name;
  double amount = 0;
};

// The rewarded-video network as the game sees it; rewards arrive as ad_reward events.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void initialize(std::string_view app_id, const std::vector<std::string>& zone_ids) = 0;
  virtual bool initialized() const = 0;
  virtual bool available(std::string_view zone_id) const = 0;
  virtual void show(std::string_view zone_id) = 0;
};

// The install-attribution service; nothing is read back from it but the device's user id.
class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual std::string user_id() const = 0;
  virtual void initialize(std::string_view advertiser_id, std::string_view conversion_key,
                          std::string_view user_id, bool existing_user) = 0;
  virtual void on_started_session() = 0;
  virtual void track_custom_event(std::string_view category, std::string_view name, double n) = 0;
};

// The device under the game: display, clock, folders, input, drawing, sound and services.
// The SDL platform and the headless platform implement it; nothing else touches the device.
class Platform {
 public:
  virtual ~Platform() = default;

  // Display and device.
  virtual int display_width() const = 0;
  virtual int display_height() const = 0;
  virtual void set_window_size(int w, int h) = 0;  // desktop: the window becomes the display
  virtual void set_direct_drawing() = 0;            // no intermediate full-screen surface
  virtual void set_logical_size(double w, double h) = 0;
  virtual OsType os() const = 0;
  virtual DeviceClass device_class() const = 0;
  virtual std::string language() const = 0;  // two-letter code, "en" when unknown
  virtual int frame_rate() const { return 60; }

  // Clock and randomness.
  virtual double local_datetime() const = 0;  // days since 1899-12-30 plus the day's fraction
  virtual std::uint64_t clock_seed() = 0;     // a fresh seed "from the clock"

  // Folders: the shipped data (read-only), the art, and the player's writable folder.
  virtual std::filesystem::path data_dir() const = 0;
  virtual std::filesystem::path art_dir() const = 0;
  virtual std::filesystem::path save_dir() const = 0;

  // Input: what happened since the last call; called once per frame.
  virtual void poll(std::vector<InputEvent>& out) = 0;
  virtual bool os_paused() const = 0;
  // Replays a recorded or written input script (timed presses, releases, keys, answers).
  virtual void load_script(const std::vector<ScriptEvent>& events) = 0;
  virtual bool pointer_down() const = 0;
  virtual double pointer_x() const = 0;
  virtual double pointer_y() const = 0;

  // Drawing: one frame is begin_frame, draws on canvas(), end_frame (present).
  virtual void begin_frame() = 0;
  virtual Canvas& canvas() = 0;
  virtual void end_frame() = 0;
  virtual void wait_for_next_frame() = 0;  // paces windowed play; headless returns at once
  virtual void release_textures() = 0;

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
  virtual void end_program() = 0;
  virtual bool ending() const = 0;
  virtual void log(std::string_view line) = 0;
  virtual AdNetwork& ads() = 0;
  virtual Attribution& attribution() = 0;
};

}  // namespace wt
