#pragma once
#include "core/game_object.h"

namespace wt {

// A switch of the pause popup (acts at once). Frame 0 of its image shows "on", frame 1 "off".
// A tap flips its game_settings switch and stores both switches in sound.ini at once.
class sound_switch : public GameObject {
 public:
  bool shows_on = true;
  double half_width() const;
  double half_height() const;
  double bottom() const { return y + half_height(); }
  void on_tap() override;

 protected:
  void start(const char* sprite_name, double off);
  // Applies the new state: the switch's field and what it controls.
  virtual void apply(bool on) = 0;
};

// Music: off stops the city music at once, on plays it again from its start, looped.
// It also puts the popup's three legal links below itself.
class music_switch final : public sound_switch {
  WT_KIND(music_switch)
 public:
  void on_create() override;

 private:
  void apply(bool on) override;
};

// Effects: every sound effect of the game asks this switch before it plays (play_effect).
// Turned on, it plays a tick as a sample.
class effects_switch final : public sound_switch {
  WT_KIND(effects_switch)
 public:
  void on_create() override;

 private:
  void apply(bool on) override;
};

}  // namespace wt
