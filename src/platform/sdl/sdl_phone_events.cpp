/*
 * Pairs an SDL event watch, which runs while an event is being sent, with a handler for the same
 * event once dequeued. The watch writes early and queues each result; the handler takes that
 * result, or writes itself when there is none. It also follows one finger from press to release.
 */
#include "platform/sdl/sdl_phone_events.h"

namespace wt {
namespace {

bool asks_to_write(Uint32 type) { return type == SDL_APP_TERMINATING || type == SDL_APP_WILLENTERBACKGROUND; }

}  // namespace

PhoneEvents::PhoneEvents(std::function<bool()> write_now) : write_now_(std::move(write_now)), thread_(SDL_ThreadID()) {
  // Registered in the body, once the members that the watch uses exist; the destructor must pass
  // the same function and pointer to remove it.
  SDL_AddEventWatch(&PhoneEvents::watch, this);
}

PhoneEvents::~PhoneEvents() { SDL_DelEventWatch(&PhoneEvents::watch, this); }

int PhoneEvents::watch(void* self, SDL_Event* e) {
  auto* p = static_cast<PhoneEvents*>(self);
  // The thread check also keeps the deque to one thread, so it needs no lock. An empty writer
  // still adds a false, keeping one entry per event.
  if (asks_to_write(e->type) && SDL_ThreadID() == p->thread_)
    p->written_ahead_.push_back(p->write_now_ && p->write_now_());
  return 1;
}

bool PhoneEvents::made_from_touch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL: return e.wheel.which == SDL_TOUCH_MOUSEID;
    default: return false;
  }
}

PhoneAction PhoneEvents::handle(const SDL_Event& e) {
  PhoneAction a;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      // Touches that SDL makes from the mouse: the mouse's own events already count.
      if (f.touchId == SDL_MOUSE_TOUCHID) return a;
      // A finger is matched by its id and its touch device together.
      const bool ours = finger_ && *finger_ == f.fingerId && touch_ == f.touchId;
      a.x = f.x;
      a.y = f.y;
      if (e.type == SDL_FINGERDOWN) {
        // Only the first finger: a second one is ignored until the first lifts.
        if (finger_) return a;
        finger_ = f.fingerId;
        touch_ = f.touchId;
        a.kind = PhoneAction::Kind::press;
      } else if (!ours) {
        return a;
      } else if (e.type == SDL_FINGERMOTION) {
        a.kind = PhoneAction::Kind::hold;
      } else {
        // Cleared here, so the next finger to go down can press.
        finger_.reset();
        a.kind = PhoneAction::Kind::release;
      }
      return a;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      a.kind = e.type == SDL_APP_TERMINATING ? PhoneAction::Kind::terminate : PhoneAction::Kind::background;
      // Results leave in the order the events came: after a background that wrote and a
      // termination that did not, the deque holds true, false, and the background takes the true.
      if (!written_ahead_.empty()) {
        a.written = written_ahead_.front();
        written_ahead_.pop_front();
      } else {
        a.written = write_now_ && write_now_();
      }
      return a;
    // Reports the background again but writes nothing, so written stays false.
    case SDL_APP_DIDENTERBACKGROUND: a.kind = PhoneAction::Kind::background; return a;
    // The app is back once it is in the foreground; on its way there it may not draw yet.
    case SDL_APP_WILLENTERFOREGROUND: return a;
    case SDL_APP_DIDENTERFOREGROUND: a.kind = PhoneAction::Kind::foreground; return a;
    case SDL_APP_LOWMEMORY: a.kind = PhoneAction::Kind::low_memory; return a;
    default: return a;
  }
}

}  // namespace wt
