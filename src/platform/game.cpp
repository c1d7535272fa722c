/*
 * Runs the game frame by frame and switches between screens. Each frame passes through timers,
 * device events, updates, drawing and last the queued screen change, with the room handing every
 * stage to its instances. Handlers may destroy instances along the way, so later stages test for
 * that, and the destroyed ones are removed at fixed points. start() must be called to enter the
 * first screen, after the screen starter is set.
 */
#include "platform/game.h"

#include "platform/instance.h"

namespace wt {

std::string_view screen_name(Screen s) {
  switch (s) {
    case Screen::init: return "init";
    case Screen::happy_wheel: return "happy_wheel";
    case Screen::play: return "play";
    case Screen::none: return "none";
  }
  return "none";
}

// A file that can't be read gives empty settings, where every lookup returns an empty string.
Settings load_settings(const std::filesystem::path& file) {
  Settings s;
  if (auto ini = Files::read_ini(file)) s.ini = std::move(*ini);
  return s;
}

StoreKey store_key_from(const Settings& s) {
  StoreKey key{};
  parse_store_key(s.get("storage", "store_key"), key);
  return key;
}

// The initializers depend on the members' declaration order: files reads the settings member,
// since st has already been moved from.
Game::Game(Platform& p, Settings st)
    : platform(p),
      settings(std::move(st)),
      files(p.data_dir(), p.save_dir(), store_key_from(settings)),
      sprites(SpriteManifest::load(p.art_dir(), &manifest_errors_)),
      room(*this) {
  rng_.seed(p.clock_seed());
  StoreKey probe{};
  if (!parse_store_key(settings.get("storage", "store_key"), probe))
    p.log("settings: [storage] store_key is missing or not 64 hexadecimal digits; stores use a fallback key");
  if (sprites.all().empty()) p.log("sprites: no manifest found in " + p.art_dir().string());
  if (!manifest_errors_.empty()) p.log("sprites: " + manifest_errors_);
}

Game::~Game() {
  // Destroy handlers may look at other instances; run them while everything still exists.
  room.each([](Instance& i) { i.destroy(); });
  // Members are torn down in reverse order, gs before room, so the instances are cleared here
  // while the game state still exists.
  room.remove_destroyed();
}

void Game::start(Screen first) {
  pending_ = first;
  change_screen();
}

double Game::random(double n) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) * n; }

int Game::irandom(int n) {
  // The upper end is included, so irandom(5) has six outcomes. Zero or less returns 0 without
  // drawing from the generator.
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n)(rng_);
}

void Game::frame() {
  ++frame_;

  // 1. Timers: each running timer counts down; at 0 it stops and fires (it may re-arm itself).
  room.each_existing([](Instance& i) {
    for (int k = 0; k < alarm_count_max; ++k) {
      if (i.alarm[k] < 0) continue;
      if (i.alarm[k] > 0) --i.alarm[k];
      if (i.alarm[k] == 0 && !i.destroyed()) {
        // Stopped before the handler runs, so a value the handler sets survives. An alarm set to 3
        // fires in the third frame from then.
        i.alarm[k] = -1;
        i.on_alarm(k);
      }
    }
  });

  // 2. What the device reported.
  events_.clear();
  // Polling appends to the list, so without the clear above, last frame's events would be handled
  // again.
  platform.poll(events_);
  for (const InputEvent& e : events_) {
    switch (e.type) {
      case InputEvent::Type::press:
        room.each_existing([&](Instance& i) { i.on_global_press(e.x, e.y); });
        break;
      case InputEvent::Type::release: {
        room.each_existing([&](Instance& i) { i.on_global_release(e.x, e.y); });
        // The hit list is made after the global handlers have run, and each entry is tested again
        // because an earlier on_release may have destroyed it.
        for (Instance* i : room.instances_at(e.x, e.y))
          if (!i->destroyed()) i->on_release();
        break;
      }
      case InputEvent::Type::back_key:
        room.each_existing([](Instance& i) { i.on_back_key(); });
        break;
      case InputEvent::Type::dialog_answer:
        room.each_existing([&](Instance& i) { i.on_dialog_answer(e.dialog_id, e.yes); });
        break;
      case InputEvent::Type::ad_reward:
        room.each_existing([&](Instance& i) { i.on_ad_reward(e.zone, e.currency_name, e.amount); });
        break;
      case InputEvent::Type::quit: platform.end_program(); break;
      case InputEvent::Type::hold: break;
    }
  }

  // 3. Per-frame updates, 4. the end-of-frame pass (the tap dispatcher acts here).
  room.each_existing([](Instance& i) { i.on_step(); });
  // Runs after every on_step, so it sees the positions and flags of the finished update.
  room.each_existing([](Instance& i) { i.on_end_step(); });
  room.remove_destroyed();

  // 5. Drawing, from the highest depth to the lowest.
  if (draw_enabled) {
    platform.begin_frame();
    Canvas& c = platform.canvas();
    room.draw_order(draw_list_);
    for (Instance* i : draw_list_)
      if (!i->destroyed()) i->on_draw(c);
    platform.end_frame();
  }

  // 6. The queued change of screen.
  if (pending_ != Screen::none) change_screen();
  room.remove_destroyed();
}

void Game::change_screen() {
  const Screen next = pending_;
  // Cleared before any handler or the starter runs, so a goto_screen() made by one of them stays
  // queued instead of being lost.
  pending_ = Screen::none;
  if (screen_ != Screen::none) {
    room.each([](Instance& i) {
      if (i.persistent) i.on_screen_end();
    });
    room.destroy_screen();
    room.remove_destroyed();
  }
  // Set before the starter is called, so that screen() already names the new screen while its
  // controller is created.
  screen_ = next;
  if (starter_) starter_(*this, next);
}

}  // namespace wt
