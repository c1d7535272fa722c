#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "engine/kind.h"
#include "engine/sprites.h"

namespace wt {

class Engine;
class Room;

inline constexpr int alarm_count_max = 12;

// The base of every object kind. Handlers run inside the frame loop only (see Engine::frame);
// all of them may create and destroy instances. Fields are public on purpose: the game's
// objects read and write each other's fields directly, as plain data.
class Instance {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  // Handlers with empty defaults.
  virtual void on_create() {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  virtual void on_alarm(int /*k*/) {}
  virtual void on_tap() {}          // chosen by the tap dispatcher
  virtual void on_release() {}      // the pointer was released over this instance
  virtual void on_draw(Canvas& c);  // default: the instance's sprite as it stands
  virtual void on_destroy() {}
  // Run-long hooks: every press and release anywhere, the back key, a dialog answer,
  // an ad reward, and the end of the current screen (persistent instances only).
  virtual void on_global_press(double /*x*/, double /*y*/) {}
  virtual void on_global_release(double /*x*/, double /*y*/) {}
  virtual void on_back_key() {}
  virtual void on_dialog_answer(int /*dialog_id*/, bool /*yes*/) {}
  virtual void on_ad_reward(std::string_view /*id*/, std::string_view /*currency*/, std::string_view /*amount*/) {}
  virtual void on_screen_end() {}
  // A key of the computer keyboard (desktop development), by its name; every instance hears it.
  virtual void on_key(std::string_view /*key*/) {}

  // The collision area in room coordinates, or nullopt when the instance has none.
  virtual std::optional<Rect> collision_box() const;

  InstanceId id() const { return id_; }
  KindId kind() const { return kind_; }
  std::string_view kind_name() const { return kind_name_; }
  bool destroyed() const { return destroyed_; }
  void destroy();  // runs on_destroy now; the object is removed at the frame's removal point
  Engine& engine() const { return *engine_; }
  Room& room() const;

  double x = 0, y = 0;
  double depth = 0;    // lower is drawn on top and wins a tap
  std::string sprite;  // manifest name; empty draws nothing and collides only with `box`
  double image_index = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counterclockwise
  double alpha = 1;
  Color blend = white;
  bool visible = true;
  bool persistent = false;  // survives a change of screen
  // Draws every pixel of the screen opaque: what would be drawn before it is skipped.
  bool covers_screen = false;
  std::optional<Rect> box;  // collision area relative to (x, y) at scale 1, instead of the sprite's
  std::array<int, alarm_count_max> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // A timer by the name its kind gives it (an enum class whose values are timer numbers; the
  // frame fires due timers in the order of those numbers).
  template <class Timer>
  int& timer(Timer t) {
    return alarm[static_cast<std::size_t>(t)];
  }
  template <class Timer>
  int timer(Timer t) const {
    return alarm[static_cast<std::size_t>(t)];
  }

 private:
  friend class Room;
  Engine* engine_ = nullptr;
  InstanceId id_ = no_instance;
  KindId kind_ = nullptr;
  std::string_view kind_name_;
  bool destroyed_ = false;
  std::uint64_t order_ = 0;  // creation order, breaks depth ties when drawing
};

}  // namespace wt
