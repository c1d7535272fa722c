/*
 * Runs the game one frame at a time: timers, device events, updates, drawing, then any queued
 * change of screen. The room holds the objects, and the engine calls their handlers in passes over
 * it. Destroyed objects are only marked at first and are swept out at fixed points, so handlers
 * may destroy objects during a pass.
 */
#include "engine/engine.h"

#include "engine/instance.h"
#include "engine/portable_random.h"

namespace wt {

// Members are built in declaration order, not in the order written here. Loading sprites writes to
// manifest_errors_, which therefore has to be declared before sprites.
Engine::Engine(Device& p, const StoreKey& store_key)
    : device(p),
      files(p.shipped(), p.save_dir(), store_key),
      sprites(SpriteManifest::load(p.shipped(), &manifest_errors_)),
      room(*this) {
  rng_.seed(p.clock_seed());
  if (sprites.all().empty()) p.log("sprites: no manifest listed in " + std::string(sprite_manifest_list));
  if (!manifest_errors_.empty()) p.log("sprites: " + manifest_errors_);
}

Engine::~Engine() {
  // Destroy handlers may look at other instances; run them while everything still exists.
  room.each([](Instance& i) { i.destroy(); });
  room.remove_destroyed();
}

void Engine::start_id(ScreenId first) {
  // Switches at once, without waiting for the end of a frame.
  pending_ = first;
  change_screen();
}

double Engine::random(double n) { return draw_unit(rng_) * n; }

int Engine::irandom(int n) {
  // A zero or negative n gives 0 and leaves the random sequence untouched.
  if (n <= 0) return 0;
  return static_cast<int>(draw_int(rng_, 0, n));
}

void Engine::frame() {
  ++frame_;

  // 1. Timers: each running timer counts down; at 0 it stops and fires (it may re-arm itself).
  room.each_existing([](Instance& i) {
    for (int k = 0; k < alarm_count_max; ++k) {
      if (i.alarm[k] < 0) continue;
      // A timer set to 3 fires on the third pass; one set to 0 or 1 fires on the next.
      if (i.alarm[k] > 0) --i.alarm[k];
      if (i.alarm[k] == 0 && !i.destroyed()) {
        // Stopped before the handler runs, so a new value set in on_alarm survives.
        i.alarm[k] = -1;
        i.on_alarm(k);
      }
    }
  });

  // 2. What the device reported.
  events_.clear();
  device.poll(events_);
  for (const InputEvent& e : events_) {
    switch (e.type) {
      case InputEvent::Type::press: room.each_existing([&](Instance& i) { i.on_global_press(e.x, e.y); }); break;
      case InputEvent::Type::release: {
        room.each_existing([&](Instance& i) { i.on_global_release(e.x, e.y); });
        // Objects under the point are looked up after the global handlers, which may have
        // destroyed or created some.
        for (Instance* i : room.instances_at(e.x, e.y))
          if (!i->destroyed()) i->on_release();
        break;
      }
      case InputEvent::Type::back_key: room.each_existing([](Instance& i) { i.on_back_key(); }); break;
      case InputEvent::Type::dialog_answer:
        room.each_existing([&](Instance& i) { i.on_dialog_answer(e.dialog_id, e.yes); });
        break;
      case InputEvent::Type::ad_reward:
        room.each_existing([&](Instance& i) { i.on_ad_reward(e.reward_id, e.currency_name, e.amount_text); });
        break;
      case InputEvent::Type::quit: device.end_program(); break;
      case InputEvent::Type::key: room.each_existing([&](Instance& i) { i.on_key(e.key); }); break;
      case InputEvent::Type::hold: break;
    }
  }

  // 3. Per-frame updates, 4. the end-of-frame pass (the tap dispatcher acts here).
  room.each_existing([](Instance& i) { i.on_step(); });
  // A separate pass, so every on_step has finished before the first on_end_step.
  room.each_existing([](Instance& i) { i.on_end_step(); });
  room.remove_destroyed();

  // 5. Drawing, from the highest depth to the lowest.
  if (draw_enabled && device.drawing_wanted()) {
    device.begin_frame();
    Canvas& c = device.canvas();
    before_draws(c);
    room.draw_order(draw_list_);
    // An earlier on_draw may have destroyed an object still in the list.
    for (Instance* i : draw_list_)
      if (!i->destroyed()) i->on_draw(c);
    device.end_frame();
  }

  // 6. The queued change of screen.
  if (pending_ != no_screen) change_screen();
  room.remove_destroyed();
}

void Engine::change_screen() {
  const ScreenId next = pending_;
  // Cleared before any handler or the starter runs, so a screen they queue is kept for a later
  // change.
  pending_ = no_screen;
  if (screen_ != no_screen) {
    // Persistent objects hear of the end while the old screen's objects still exist.
    room.each([](Instance& i) {
      if (i.persistent) i.on_screen_end();
    });
    room.destroy_screen();
    room.remove_destroyed();
  }
  screen_ = next;
  if (starter_) starter_(next);
}

bool key_name_valid(std::string_view name) {
  if (name == "enter" || name == "delete") return true;
  if (name.size() == 1) return name[0] >= 'A' && name[0] <= 'Z';
  // The umlauts take two bytes each in UTF-8, so the single-character test cannot match them.
  return name == "\xC3\x84" || name == "\xC3\x96" || name == "\xC3\x9C";  // Ä Ö Ü
}

}  // namespace wt
