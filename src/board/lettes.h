#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/instance.h"

namespace wt {

// Box images of a tile: covered until its letter is uncovered, open from the first flip step.
inline constexpr std::string_view lettes_covered_sprite = "lettes_covered";
inline constexpr std::string_view lettes_open_sprite = "lettes_open";
// Tile image size when the art has no entry (matches the shipped art).
inline constexpr double lettes_default_width = 105;
inline constexpr double lettes_default_height = 112;
// Above the wheel screen's background and wall, below every control of the round.
inline constexpr double lettes_depth = 50;
// Colour of the letter on an open tile.
inline constexpr Color lettes_letter_colour{62, 14, 70};
inline constexpr double lettes_letter_scale = 1.15;  // the tile font, filling most of the box

// One cell of the board: a letter tile, or a blank tile that is never drawn, guessed or paid.
// Timers: 0 appearance (armed by the layout), 1 next breath, 2 sparkle start, 3 further flip
// steps, 4 first flip step and payout.
class lettes final : public Instance {
  WT_KIND(lettes)
 public:
  std::string letter;
  int no_letter = 0;
  int turn_around = 0;
  double flip_scale = -1;
  double rot = 0.1;
  std::string sprite_turn{lettes_covered_sprite};
  Color colour = white;
  double im_xscale = 1, im_yscale = 1;
  double easing = 0.1;
  int no_payout = 0;
  int count = 0;
  int set_for_raten = 0;
  std::string letter_for_raten;
  int show_position = 0;
  int show_position_cnt = 0;
  int switched = 0;

  // Turns this cell into a blank tile (blanks count as uncovered).
  void make_blank();
  bool is_blank() const { return no_letter == 1; }

  // The flying letter of a guess has reached the tile: sparkle from the next frame, flip and
  // pay after the scheduler's delay, and space the next uncovering 15 frames further apart.
  // Blank and already uncovered tiles ignore it (a tile pays once); returns whether it acted.
  bool uncover(const std::string& guessed);

  // What the tile is animating just now.
  bool appearing() const { return appearing_; }
  bool flipping() const { return flipping_; }
  bool breathing() const { return breath_ != Breath::none; }
  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;

 private:
  enum class Breath { none, shrink, grow };
  void arm_breath();
  void flip_step();
  void payout();
  void step_show_position();
  bool appearing_ = false;
  bool flipping_ = false;
  Breath breath_ = Breath::none;
};

}  // namespace wt
