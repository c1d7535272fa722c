#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/shipped_data.h"

namespace wt {

// Something the device reported during the last frame. Positions are logical units.
struct InputEvent {
  enum class Type { press, release, hold, back_key, dialog_answer, ad_reward, quit, key };
  Type type = Type::press;
  double x = 0, y = 0;
  int dialog_id = 0;
  bool yes = false;
  // ad_reward: the notification's fields "id", "currname" and "curramount", as the network
  // sent them (the amount is text: the game checks it before it grants anything).
  std::string reward_id, currency_name, amount_text;
  // key: a computer-keyboard key by name (see key_name_valid).
  std::string key{};
};

// Key names: one capital letter A-Z, Ä, Ö or Ü, or "enter" or "delete".
bool key_name_valid(std::string_view name);

// What the frame loop needs of the device under it: input, a canvas per frame, folders, a
// clock seed, the log and the end of the program. The platform layer's Platform is one.
class Device {
 public:
  virtual ~Device() = default;
  virtual int frame_rate() const { return 60; }
  virtual std::uint64_t clock_seed() = 0;  // a fresh seed "from the clock"
  // What the game ships (data, art, settings, fonts), readable only through this, and the
  // player's writable folder.
  virtual const ShippedData& shipped() const = 0;
  virtual std::filesystem::path save_dir() const = 0;
  // Input: what happened since the last call; called once per frame.
  virtual void poll(std::vector<InputEvent>& out) = 0;
  // Drawing: one frame is begin_frame, draws on canvas(), end_frame (present); none at all
  // while drawing is not wanted (a phone's app in the background).
  virtual bool drawing_wanted() const { return true; }
  virtual void begin_frame() = 0;
  virtual Canvas& canvas() = 0;
  virtual void end_frame() = 0;
  virtual void end_program() = 0;
  virtual bool ending() const = 0;
  virtual void log(std::string_view line) = 0;
  // A debug line that gives away what the player is to find out (the round's answer): it goes
  // where log() goes except into any file of the player's folder.
  virtual void log_unsaved(std::string_view line) { log(line); }
};

}  // namespace wt
