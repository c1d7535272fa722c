#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/game_object.h"
#include "core/turn_state.h"
#include "wheel/wheel_segments.h"

namespace wt {

// The wheel's images (assets/art/wheel.manifest).
inline constexpr std::string_view wheel_backdrop_sprite = "wheel_backdrop";
inline constexpr std::string_view wheel_back_sprite = "wheel_back";
inline constexpr std::string_view wheel_face_sprite = "wheel_face";
inline constexpr std::string_view wheel_glow_sprite = "wheel_glow";
inline constexpr std::string_view wheel_cap_sprite = "wheel_cap";
inline constexpr std::string_view wheel_pointer_sprite = "wheel_pointer";
inline constexpr std::string_view wheel_rays_sprite = "wheel_rays";
// The face and the back are drawn doubled: a face image 660 high spans 1320 units.
inline constexpr double wheel_draw_scale = 2;
// The wheel's large images (backdrop, back, face turned by `angle`) centred on (cx, cy), as
// the wheel draws them.
void draw_wheel_body(Canvas& c, double cx, double cy, double angle);

// A spin's motion from its release on: the angle, the speed, the direction, the frames left at
// full speed and the slowing curve. The wheel turns by this and the prediction of its stop
// runs the same steps, so where a released spin stops is known at the release.
struct spin_motion {
  double angle = 0;
  double force = 0;  // degrees per frame
  bool clockwise = true;
  int full_speed_frames = 0;
  double slowing = 1;
};
// One frame of a turning wheel.
void step_spin_motion(spin_motion& m);
// Where a spin released with `m` comes to rest: the angle it stops at before its final turn
// to the sector middle, and the angle it rests at after that turn.
struct spin_end {
  double stop_angle = 0;  // the wheel angle at the stop
  double rest_angle = 0;  // the wheel angle once turned to the middle of its sector
  int position = 1;       // 1..12 under the pointer
};
spin_end predict_spin_end(spin_motion m);

// The last stop's outcome, as the dump and the tests name it.
enum class wheel_outcome { none, amount, vowel, extra_moves, spin_again };
std::string_view outcome_name(wheel_outcome o);

// The prize wheel of a round. It bounces in from below, locked; the solve button (or its
// stand-in) unlocks it. A tap arms it, the finger drags it round its centre, and a release
// over it spins it with a speed from the swipe's length; it keeps full speed for 1 to 20
// frames, slows, stops, turns gently to the middle of the segment under the pointer and plays
// out that segment. Where it stops follows only from the angle at the release, the swipe and
// the number of full-speed frames: no outcome is chosen in advance.
enum class wheel_timer {
  call_keyboard = 0,  // calls the consonant keyboard after an amount
  vowel_message = 1,  // the vowel segment's message
  extra_moves = 2,    // the extra moves' flight
  spin_again = 3,     // the spin-again's next frame
};

class wheel final : public GameObject {
  WT_KIND(wheel)

 public:
  // The round's turn, kept in GameState::turn, where the guessing side reads and writes it too.
  TurnState& turn();
  const TurnState& turn() const;

  // Placement and entry.
  double wheel_angle = 0;
  double centre_y = 0, pointer_y = 0;            // y of the wheel centre and of the pointer
  double rest_centre_y = 0, rest_pointer_y = 0;  // where they rest after the entry
  double entry_progress = 0;
  bool entering = true;
  double face_height = 660, pointer_height = 166;  // image sizes at scale 1, from the manifest

  // Invitation glow: a lit segment that steps clockwise round the wheel.
  bool glow_shown = true, glow_stepping = true;
  double glow_step = 0, glow_step_size = 30, glow_base_angle = 75;

  // Touch and spin.
  bool armed = false, holding = false;  // a tap armed it: the next release over it may spin
  bool launched = false;                // from the spinning release until the stop
  bool clockwise = true;
  double force = 0, start_force = 0;  // degrees per frame
  bool frames_drawn = false;          // the release drew full_speed_frames for the launch
  double swipe_length = 0;
  int full_speed_frames = 0;
  double slowing = 1;  // progress of the slowing curve, from 1 down
  double press_x = 0, press_y = 0;
  double last_direction = 0;
  double rest_angle = 0;  // a touch that does not spin returns the wheel here

  // Stop and outcome.
  double stop_position = 0;  // the stop angle, then the sector middle it turns to
  double sector_middle = 0;  // the middle during the final turn, 0 otherwise
  bool turning_to_middle = false;
  int last_stop = 0;  // position 1..12 of the last stop as drawn under the pointer, 0 before
  wheel_outcome last_outcome = wheel_outcome::none;
  double last_amount = 0;  // the amount of the last stop when it was an amount, else 0
  level_amounts paid;      // what the segments pay this round: the level at creation

  // Pointer deflection: rises while a peg pushes it, falls back when it lets go.
  double pointer_turn = 0, pointer_progress = 1;
  bool pointer_rising = false, pointer_falling = false, pointer_mirrored = false, pointer_settling = false;

  // Amount banner (driven by amount_banner): rays and the amount over the board's lower edge.
  double banner_scale = 0, amount_scale = 0, rays_turn = 0;

  // Seams for the round's other objects.
  // The outcome is over: the wheel takes the next swipe.
  void release();
  // The keyboard's idle timer asks for the invitation glow again (ignored while turning or lit).
  void restart_glow();

  // Where the wheel rests on this screen, and its screen x.
  double centre_x() const;
  double rays_y() const;  // the board's lower edge
  // Position 1..12 of the segment drawn under the pointer at the current angle, from the
  // face's geometry alone (segment boundaries at 0°, 30°, ... on the unturned face).
  int segment_under_pointer() const;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override;
  void on_release() override;
  void on_global_press(double x, double y) override;
  void on_global_release(double x, double y) override;
  void on_draw(Canvas& c) override;
  void on_destroy() override;

 private:
  // The guards the turn state declares, with what only the wheel knows.
  WheelSurroundings surroundings() const;
  bool update_blocked() const;
  void step_entry();
  void step_glow();
  void step_pointer();
  void step_touch();
  void step_spin();
  void spin_frame();
  void stop();
  void step_final_turn();
  void settle_outcome();
  void swipe_end();
  void start_tick();
  spin_motion motion() const;
  void message(const std::string& text, const std::string& second_line, Color colour, int style);

  // This frame's press and release anywhere on the screen, taken by the next update.
  bool pressed_now_ = false, released_now_ = false, touching_ = false;
  double pressed_x_ = 0, pressed_y_ = 0, release_x_ = 0, release_y_ = 0;
  int glow_frames_ = 0;
  int final_steps_left_ = 0;
  double stop_position_at_stop_ = 0;
  double final_step_ = 0;
  bool free_vowel_ = false;
  Platform* sound_ = nullptr;  // not owned: the device under the game
};

// Position 1..12 of the segment under the pointer for a wheel turned by `wheel_angle`.
int segment_under_pointer_at(double wheel_angle);

// The wheel for the state dump: centre, angle, spinning, last stop, outcome and amount, and
// its gates; empty when there is no wheel.
nlohmann::json wheel_json(const Game& game);

}  // namespace wt
