#pragma once
#include "core/game_object.h"

namespace wt {

// The slow breathing of the start screen's logo and start button: a value that swings
// between 1 and 0.8 by 0.0015 a frame, seen through the sine in-out curve (about 0.905..1).
struct breathing_pulse {
  double value = 1;
  bool falling = true;
  static constexpr double low = 0.8, step_size = 0.0015;
  void step();
  double factor() const;
};

// The start screen over the city on the first entry of a run: background, breathing logo,
// wheel picture and footer picture. It has no tap handler; registered, it swallows the taps
// beside its button and links, so the city behind it cannot be used yet.
//
// Where the canvas makes art ahead (a first start has none rasterised yet), the start screen
// first names its own art, its button's and that of everything it covers (the city, and what
// the city names ahead) and shows its plain background colour, its button hidden, until that
// art is made in the pauses between frames: no first frame of a screen then rasterises it.
class start_screen final : public GameObject {
  WT_KIND(start_screen)
 public:
  breathing_pulse logo;
  int frames_shown = 0;
  bool waiting_for_art = false, art_named = false;
  int frames_waited = 0;
  static constexpr int art_wait_max = 600;      // frames: a slow device starts all the same
  static constexpr Color plain{255, 214, 120};  // the background's main colour
  static constexpr Color footer_plain{255, 248, 236};  // the footer's lower part
  static constexpr int release_interval = 120;
  static constexpr double logo_scale = 2;
  static constexpr double logo_height = 0.15;  // the logo's centre, as a part of the height
  static constexpr double rays_centre = 0.15;  // the sun rays' centre in the background image

  // Where the pieces stand on this display (the logo and the wheel share the height above
  // the start button, so a 4:3 tablet keeps them apart).
  double logo_y() const;
  double wheel_y() const;
  double wheel_size() const;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
  // Its button and legal links shown or hidden (hidden while it waits for its art).
  void show_button(bool shown);

 private:
  void draw_pieces(Canvas& c) const;
  void name_art_ahead(Canvas& c);
};

// Creates the start screen at the screen centre and its start button, centred two start-button
// heights above the bottom edge.
void create_start_screen(Game& game);

}  // namespace wt
