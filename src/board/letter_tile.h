#pragma once
#include <string>

#include "engine/canvas.h"
#include "core/game_object.h"

namespace wt {

// Box images of a tile: covered until its letter is uncovered, open from the first flip step.
inline constexpr std::string_view tile_covered_sprite = "tile_covered";
inline constexpr std::string_view tile_open_sprite = "tile_open";
// Tile image size when the art has no entry (matches the shipped art).
inline constexpr double tile_default_width = 105;
inline constexpr double tile_default_height = 112;
// Colour of the letter on an open tile.
inline constexpr Color tile_letter_colour{62, 14, 70};
inline constexpr double tile_letter_scale = 1.15;  // the tile font, filling most of the box

// A tile's timers.
enum class letter_tile_timer {
  appear = 0,        // armed by the layout
  breath = 1,        // the next breath
  sparkle = 2,       // the sparkle starts
  flip_step = 3,     // the flip's further steps
  pay_and_flip = 4,  // the payout and the flip's first step
};

// One cell of the board: a letter tile, or a blank tile that is never drawn, guessed or paid.
class letter_tile final : public GameObject {
  WT_KIND(letter_tile)
 public:
  std::string letter;
  bool blank = false;
  bool uncovered = false;
  double flip_scale = -1;
  double flip_speed = 0.1;
  std::string box_sprite{tile_covered_sprite};
  Color colour = white;
  double box_xscale = 1, box_yscale = 1;
  double easing = 0.1;
  bool pays_nothing = false;
  int count = 0;
  bool typed_in_solve = false;
  std::string solve_letter;
  bool cursor_shown = false;
  int cursor_counter = 0;
  int cursor_phase = 0;

  // Turns this cell into a blank tile (blanks count as uncovered).
  void make_blank();
  bool is_blank() const { return blank; }

  // The flying letter of a guess has reached the tile: sparkle from the next frame, flip and
  // pay after the scheduler's delay, and space the next uncovering 15 frames further apart.
  // Blank and already uncovered tiles ignore it (a tile pays once); returns whether it acted.
  bool uncover(const std::string& guessed);

  // What the tile is animating just now.
  bool appearing() const { return appearing_; }
  bool flipping() const { return flipping_; }
  bool breathing() const { return breath_ != Breath::none; }
  // Uncovered, but its amount is still to be paid (its first flip has not come yet).
  bool payout_pending() const { return timer(letter_tile_timer::pay_and_flip) > 0; }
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
