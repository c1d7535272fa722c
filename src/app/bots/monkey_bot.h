#pragma once
// The monkey: random presses, drags and releases anywhere, taps on whatever takes one, the
// back key, answers to the device's questions, desktop letter keys, OS pauses and resumes and
// jumps of the clock, at random frames over every screen. It looks at the screen only to find
// where the things that take a tap are, so its taps reach every screen sooner.
#include <cstdint>
#include <memory>
#include <random>

#include "app/bots/autoplay_bot.h"
#include "app/bots/finger.h"
#include "engine/portable_random.h"

namespace wt {

class Game;

class MonkeyBot {
 public:
  explicit MonkeyBot(std::uint64_t seed) : random_(seed) {}
  // A new game on a new device (the monkey quit the last one and started it again).
  void attach(Game& game, HeadlessPlatform& device);
  // This frame's random input.
  void step();
  // Where the player playing along reports a refusal the game did not make.
  void on_refusal_broken(AutoplayBot::RefusalReport report) { refusal_report_ = std::move(report); }

 private:
  double uniform(double lo, double hi) { return draw_real(random_, lo, hi); }
  bool chance(double p) { return uniform(0, 1) < p; }
  void tap_something();

  std::mt19937_64 random_;
  Game* game_ = nullptr;
  HeadlessPlatform* device_ = nullptr;
  std::unique_ptr<Finger> finger_;
  std::unique_ptr<AutoplayBot> player_;
  AutoplayBot::RefusalReport refusal_report_;
  bool playing_along_ = false;
  std::uint64_t switch_at_ = 0;
  bool down_ = false;
  double x_ = 0, y_ = 0;
  std::uint64_t paused_until_ = 0;
};

}  // namespace wt
