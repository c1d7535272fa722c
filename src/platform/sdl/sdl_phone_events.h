#pragma once
// The finger and app events of a phone or tablet, as SDL delivers them, turned into what the
// platform does: press, hold and release of one finger; going to the background and back; the
// system ending the app; a low-memory warning.
#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>

namespace wt {

struct PhoneAction {
  enum class Kind { none, press, hold, release, background, foreground, terminate, low_memory };
  Kind kind = Kind::none;
  double x = 0, y = 0;   // press, hold, release: the finger's place as a fraction of the window
  bool written = false;  // background, terminate: the pause writer has already run for it
};

class PhoneEvents {
 public:
  // `write_now` writes what the game writes on pause. It runs as SDL sends the event that the
  // app is being terminated or sent to the background, before the event is queued: on iOS
  // nothing runs once the system's callback returns. It runs only on the thread that made this
  // object, the frame loop's; where the system sends from another thread (Android's UI thread
  // on termination) the queued event writes instead, in the frame loop, as SDL waits for it.
  // It returns whether there was anything to write.
  explicit PhoneEvents(std::function<bool()> write_now);
  ~PhoneEvents();
  PhoneEvents(const PhoneEvents&) = delete;
  PhoneEvents& operator=(const PhoneEvents&) = delete;

  // What a dequeued event asks for; `none` for an event that is not a finger or app event.
  PhoneAction handle(const SDL_Event& e);
  // A mouse event that SDL made from a finger: the finger's own event already counts.
  static bool made_from_touch(const SDL_Event& e);
  bool finger_down() const { return finger_.has_value(); }

 private:
  static int watch(void* self, SDL_Event* e);
  std::function<bool()> write_now_;
  SDL_threadID thread_;
  // Per lifecycle event handled by the watch and not yet dequeued: whether it wrote.
  std::deque<bool> written_ahead_;
  std::optional<SDL_FingerID> finger_;
  SDL_TouchID touch_ = 0;
};

}  // namespace wt
