#include "wheel/wheel.h"

#include "core/screen_cover.h"

#include "core/music.h"

#include <algorithm>
#include <cmath>

#include "board/board_layout.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/texts.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "engine/text_util.h"
#include "guess/turn.h"
#include "round/round_end.h"
#include "round/round_keeper.h"
#include "wheel/amount_banner.h"
#include "core/layout.h"

namespace wt {

namespace {

// Sizes used when the art has no entry (they match the shipped art).
constexpr double default_face_height = 660;
constexpr double default_pointer_height = 166;
constexpr double default_wall_height = 540;

constexpr double entry_step = 0.0175;      // about 58 frames
constexpr double pointer_gap = 25;         // between the pointer's box and the face
constexpr double entry_pointer_gap = 100;  // the pointer trails the face by this while moving in
constexpr int glow_step_frames = 16;
constexpr double glow_opacity = 0.7;
constexpr double min_force = 5;  // degrees per frame, every swipe under 167 units
constexpr double force_per_unit = 0.03;
constexpr int max_full_speed_frames = 20;
constexpr double slowing_step = 0.025;
constexpr double max_slowing = 0.1;      // degrees per frame per frame
constexpr double final_turn_step = 0.2;  // degrees per frame toward the sector middle
constexpr double pointer_max_turn = 20;
constexpr double pointer_rise = 0.35;
constexpr double pointer_fall = 0.01, pointer_fall_settling = 0.1;
constexpr int keyboard_delay = 30;
constexpr double rays_opacity = 0.9;

// Language keys of the outcome messages.
constexpr std::string_view free_vowel_key = "vocal4";
constexpr std::string_view no_vowel_key = "vocal1";
constexpr std::string_view spin_again_after_vowel_key = "vocal2";
constexpr std::string_view solve_now_key = "vocal3";
constexpr std::string_view spin_again_message_key = "spinnewtext";

double sprite_height(const Game& g, std::string_view name, double fallback) {
  const SpriteInfo* s = g.sprites.find(name);
  return s && s->height > 0 ? s->height : fallback;
}

}  // namespace

std::string_view outcome_name(wheel_outcome o) {
  switch (o) {
    case wheel_outcome::amount: return "amount";
    case wheel_outcome::vowel: return "vowel";
    case wheel_outcome::extra_moves: return "extra_moves";
    case wheel_outcome::spin_again: return "spin_again";
    case wheel_outcome::none: break;
  }
  return "none";
}

int segment_under_pointer_at(double wheel_angle) {
  // The face direction under the pointer (90° on screen); segment p spans [30(p-1), 30p).
  double d = std::fmod(90 - wheel_angle, 360.0);
  if (d < 0) d += 360;
  const int s = static_cast<int>(std::floor(d / segment_width_degrees));
  return std::clamp(s, 0, segment_count - 1) + 1;
}

void step_spin_motion(spin_motion& m) {
  if (m.clockwise) {
    m.angle -= m.force;
    if (m.angle <= 0) m.angle += 360;
  } else {
    m.angle += m.force;
    if (m.angle >= 360) m.angle -= 360;
  }
  if (m.full_speed_frames > 0) {
    --m.full_speed_frames;
  } else {
    m.slowing -= slowing_step;
    const double s = std::clamp(ease(ease_sine_out, m.slowing), 0.0, 1.0);
    m.force -= max_slowing * (1 - s);
  }
}

spin_end predict_spin_end(spin_motion m) {
  // As the wheel runs it: the launch frame turns, then every frame turns while force is left.
  step_spin_motion(m);
  // The slowing curve brings any force down within its 40 steps; the bound only guards a
  // motion that is not a spin's.
  for (int i = 0; m.force > 0 && i < 100000; ++i) step_spin_motion(m);
  spin_end e;
  e.stop_angle = m.angle;
  const double stop = stop_angle_of(m.angle);
  const double middle = sector_middle_of(stop);
  const long steps = std::lround(std::abs(middle - stop) / final_turn_step);
  e.rest_angle = steps > 0 ? m.angle + (middle - stop) : m.angle;
  e.position = position_of_stop(steps > 0 ? middle : stop);
  return e;
}

spin_motion wheel::motion() const { return {wheel_angle, force, clockwise, full_speed_frames, slowing}; }

int wheel::segment_under_pointer() const { return segment_under_pointer_at(wheel_angle); }

double wheel::centre_x() const { return game().room_width / 2; }

double wheel::rays_y() const { return board_wall_top(game()) + sprite_height(game(), "board_wall", default_wall_height); }

void wheel::on_create() {
  Game& g = game();
  sound_ = &g.platform;
  depth = wheel_screen_depth::wheel;
  x = centre_x();
  face_height = sprite_height(g, wheel_face_sprite, default_face_height);
  pointer_height = sprite_height(g, wheel_pointer_sprite, default_pointer_height);
  paid = amounts_for_level(state().wheel_level);
  rest_angle = wheel_angle;
  // Taps and releases land on the face's square.
  box = Rect{-face_height, -face_height, face_height, face_height};

  // Resting place: the pointer under the board's wall, the face under the pointer; lower by a
  // quarter face when the whole face still fits on the screen.
  const double wall_bottom = rays_y();
  rest_pointer_y = wall_bottom + pointer_height / 2;
  rest_centre_y = wall_bottom + pointer_height + face_height + pointer_gap;
  if (rest_centre_y + face_height <= g.room_height) {
    const double dy = face_height / 4;
    rest_centre_y += dy;
    rest_pointer_y += dy;
    move_round_buttons(g, dy);
  }
  centre_y = pointer_y = 1.5 * g.room_height;
  y = centre_y;
  room().create<amount_banner>(0, 0);
}

void wheel::on_destroy() {
  // A round that ends mid-spin takes its ratchet sound with it. The platform outlives the
  // game, whose own part may already be gone when the engine destroys what is left.
  if (pointer_rising && sound_) sound_->stop_sound(SoundId::tick);
}

TurnState& wheel::turn() { return state().turn; }
const TurnState& wheel::turn() const { return state().turn; }

WheelSurroundings wheel::surroundings() const {
  return {entering, cover_open(game(), Cover::charges_popup), cover_open(game(), Cover::leave_dialog)};
}

bool wheel::update_blocked() const { return wheel_update_blocked(turn(), surroundings()); }

void wheel::on_global_press(double px, double py) {
  pressed_now_ = true;
  pressed_x_ = px, pressed_y_ = py;
}

void wheel::on_global_release(double px, double py) {
  released_now_ = true;
  release_x_ = px, release_y_ = py;
}

void wheel::on_step() {
  // A press or release is taken by this update or lost: an update that does nothing ignores it.
  struct clear_input {
    wheel& w;
    ~clear_input() { w.pressed_now_ = w.released_now_ = false; }
  } clear{*this};

  if (entering) {
    step_entry();
    return;
  }
  // The leave dialog and a video offer hold everything still, a running spin included.
  if (round_clock_stopped(game())) return;
  step_glow();
  step_pointer();
  if (turn().banner_shown) {
    rays_turn += 1;
  }
  step_final_turn();
  if (update_blocked()) return;
  step_touch();
  step_spin();
}

void wheel::step_entry() {
  Game& g = game();
  const double h = g.room_height;
  entry_progress += entry_step;
  turn().lock_wheel = true;
  if (entry_progress > 1) {
    entering = false;
    centre_y = rest_centre_y;
    pointer_y = rest_pointer_y;
    y = centre_y;
    wheel_entry_finished(g);
    return;
  }
  centre_y = h + rest_centre_y - h * ease(ease_bounce_out, entry_progress);
  pointer_y = centre_y - face_height - entry_pointer_gap;
  y = centre_y;
}

void wheel::step_glow() {
  if (!glow_stepping) return;
  if (glow_frames_ % glow_step_frames == 0) {
    glow_step += glow_step_size;
    if (glow_step >= 345) glow_step = 0;
  }
  ++glow_frames_;
}

void wheel::restart_glow() {
  if (turn().spinning || glow_shown) return;
  glow_base_angle = wheel_angle + 15;
  glow_step = 0;
  glow_step_size = 30;
  glow_frames_ = 0;
  glow_shown = glow_stepping = true;
}

void wheel::start_tick() {
  Platform& p = game().platform;
  if (!p.is_playing(SoundId::tick)) play_effect(game(), SoundId::tick);
  pointer_rising = true;
  pointer_progress = 0;
  pointer_settling = false;
  pointer_mirrored = !clockwise;
}

void wheel::step_pointer() {
  // The peg pushes the pointer the way the rim moves: to the right on a clockwise turn(). A fall
  // starts on the frame after the rise has reached its end.
  const double sign = pointer_mirrored ? -1 : 1;
  if (pointer_falling) {
    pointer_progress -= pointer_settling ? pointer_fall_settling : pointer_fall;
    if (pointer_progress < 0) {
      pointer_progress = 0;
      pointer_falling = false;
    }
    pointer_turn = sign * pointer_max_turn * ease(ease_quad_in, pointer_progress);
  }
  if (pointer_rising) {
    pointer_progress += pointer_rise * (start_force > 0 ? force / start_force : 0);
    if (pointer_progress > 1) {
      game().platform.stop_sound(SoundId::tick);
      pointer_progress = 1;
      pointer_rising = false;
      pointer_falling = true;
    }
    pointer_turn = sign * pointer_max_turn * ease(ease_quad_in, pointer_progress);
  }
}

void wheel::step_touch() {
  const Game& g = game();
  const bool may_touch = turn().wheel_free_to_touch();
  if (pressed_now_ && may_touch) {
    press_x = pressed_x_, press_y = pressed_y_;
    last_direction = direction_to(centre_x(), centre_y, press_x, press_y);
    touching_ = true;
  }
  if (touching_ && g.platform.pointer_down() && may_touch && g.state.moves_left > 0) {
    const double d = direction_to(centre_x(), centre_y, g.platform.pointer_x(), g.platform.pointer_y());
    wheel_angle += signed_angle(d - last_direction);
    wheel_angle = std::fmod(wheel_angle, 360.0);
    if (wheel_angle < 0) wheel_angle += 360;
    last_direction = d;
  }
  if (released_now_) {
    touching_ = false;
    if (force <= 0) wheel_angle = rest_angle;
  }
}

void wheel::on_tap() {
  bool before_glow_cancel = false;
  const bool refused = wheel_refuses_press(turn(), state().moves_left, surroundings(), &before_glow_cancel);
  if (before_glow_cancel) return;
  turn().invitation_glow_frames = -1;  // the keyboard's pending restart of the glow
  if (refused) return;
  armed = holding = true;
  glow_shown = glow_stepping = false;
  glow_step = 0;
}

void wheel::on_release() {
  if (!holding || !armed || wheel_refuses_release(turn(), surroundings())) return;
  swipe_end();
  force = std::max(min_force, force_per_unit * swipe_length);
  start_force = force;
  launched = true;
  holding = false;
  armed = false;
  // The launch's full-speed frames are drawn here, so the stop and its outcome are fixed at
  // the release and a kill during the spin cannot give the move back for another spin.
  frames_drawn = false;
  if (state().moves_left > 0) {
    full_speed_frames = 1 + game().irandom(max_full_speed_frames - 1);
    frames_drawn = true;
    slowing = 1;
    spin_released(game(), predict_spin_end(motion()), paid);
  }
}

void wheel::swipe_end() {
  const double dx = release_x_ - press_x, dy = release_y_ - press_y;
  // The wheel turns the way the finger pushed its rim.
  if (std::abs(dx) > std::abs(dy)) {
    swipe_length = std::abs(dx);
    const bool below_centre = release_y_ >= centre_y;
    clockwise = below_centre ? dx < 0 : dx >= 0;
  } else {
    swipe_length = std::abs(dy);
    const bool left_of_centre = press_x <= centre_x();
    clockwise = left_of_centre ? dy <= 0 : dy > 0;
  }
}

void wheel::step_spin() {
  GameState& s = state();
  if (!turn().spinning && launched) {
    if (s.moves_left <= 0) {
      // No move to spend: the swipe comes to nothing (a tap with no moves never arms the wheel).
      launched = false;
      force = 0;
      return;
    }
    if (!frames_drawn) full_speed_frames = 1 + game().irandom(max_full_speed_frames - 1);
    frames_drawn = false;
    bump_moves_display(game());
    s.moves_left -= 1;
    spin_frame();
    return;
  }
  if (!turn().spinning) return;
  if (force <= 0) stop();
  else spin_frame();
}

void wheel::spin_frame() {
  wheel_turning(game());
  turn().spinning = true;
  spin_motion m = motion();
  step_spin_motion(m);
  wheel_angle = m.angle;
  force = m.force;
  full_speed_frames = m.full_speed_frames;
  slowing = m.slowing;
  if (!pointer_rising) {
    const double k = std::round(std::round(wheel_angle) / 30);
    if (k >= 1 && k <= 12) start_tick();
  }
}

void wheel::stop() {
  slowing = 1;
  pointer_settling = true;
  // The pointer lets go of the peg at once and falls back quickly.
  if (pointer_rising) {
    pointer_rising = false;
    pointer_falling = true;
    game().platform.stop_sound(SoundId::tick);
  }
  turn().score_result = false;
  turn().lock_wheel = true;
  turn().spinning = false;
  turn().outcome_pending = true;
  stop_position = stop_angle_of(wheel_angle);
  stop_position_at_stop_ = stop_position;
  sector_middle = sector_middle_of(stop_position);
  // The final turn: 0.2° a frame, so 5 frames per degree, at most 75.
  const double distance = sector_middle - stop_position;
  final_steps_left_ = static_cast<int>(std::lround(std::abs(distance) / final_turn_step));
  final_step_ = distance >= 0 ? final_turn_step : -final_turn_step;
  turning_to_middle = true;
  turn().result = -2;
  force = 0;
  launched = false;
  full_speed_frames = 0;
  rest_angle = wheel_angle;
}

void wheel::step_final_turn() {
  if (!turning_to_middle) return;
  if (final_steps_left_ > 0) {
    --final_steps_left_;
    if (final_steps_left_ == 0) {
      // Land exactly: the angle moves by exactly the distance the stop angle had to go.
      wheel_angle = rest_angle + (sector_middle - stop_position_at_stop_);
      stop_position = sector_middle;
      // A later touch that does not spin comes back here, where the wheel visibly rests.
      rest_angle = wheel_angle;
    } else {
      stop_position += final_step_;
      wheel_angle += final_step_;
    }
    if (final_steps_left_ > 0) return;
  }
  turning_to_middle = false;
  settle_outcome();
  sector_middle = 0;
}

void wheel::release() {
  turn().lock_wheel = false;
  turn().score_result = true;
}

void wheel::message(const std::string& text, const std::string& second_line, Color colour, int style) {
  show_outcome_message(game(), text, second_line, colour, style);
}

void wheel::settle_outcome() {
  Game& g = game();
  const int position = position_of_stop(stop_position);
  last_stop = position;
  stop_position = 0;
  const int paying = paying_position(position);
  const segment_info& seg = segment(paying);
  last_amount = 0;
  switch (seg.kind) {
    case segment_kind::amount:
      turn().result = segment_amount(paying, paid);
      turn().result_colour = seg.amount_colour;
      last_outcome = wheel_outcome::amount;
      last_amount = turn().result;
      if (amount_banner* b = room().find<amount_banner>()) b->start();
      timer(wheel_timer::call_keyboard) = keyboard_delay;
      break;
    case segment_kind::vowel:
      turn().result = 0;
      last_outcome = wheel_outcome::vowel;
      free_vowel_ = offer_free_vowel(g);
      timer(wheel_timer::vowel_message) = 1;
      break;
    case segment_kind::extra_moves:
      turn().result = 0;
      last_outcome = wheel_outcome::extra_moves;
      timer(wheel_timer::extra_moves) = 1;
      break;
    case segment_kind::spin_again:
      turn().result = 0;
      last_outcome = wheel_outcome::spin_again;
      turn().lock_wheel = false;
      timer(wheel_timer::spin_again) = 1;
      break;
  }
}

void wheel::on_alarm(int k) {
  Game& g = game();
  GameState& s = state();
  turn().outcome_pending = false;
  switch (static_cast<wheel_timer>(k)) {
    case wheel_timer::call_keyboard: call_consonant_keyboard(g, turn().result, turn().result_colour); break;
    case wheel_timer::vowel_message: {
      if (free_vowel_) {
        message(text_for(g, free_vowel_key), "0", white, 2);
        break;  // the vowel keyboard settles the turn
      }
      message(text_for(g, no_vowel_key), text_for(g, s.moves_left <= 0 ? solve_now_key : spin_again_after_vowel_key),
              white, 2);
      release();
      if (s.moves_left <= 0) start_last_chance_solve(g);
      break;
    }
    case wheel_timer::extra_moves: fly_extra_moves(g); break;
    case wheel_timer::spin_again:
      if (s.moves_left <= 0) {
        turn().lock_wheel = true;
        turn().score_result = true;
        start_last_chance_solve(g);
      } else {
        message(text_for(g, spin_again_message_key), "0", black, 1);
        release();
      }
      break;
    default: break;
  }
}

void draw_wheel_body(Canvas& c, double cx, double cy, double angle) {
  // The backdrop's 1° tilt is drawn into its image, and the back is a plain ring: turning
  // either at draw time would cost a full-size rotation a frame and change nothing on screen.
  c.sprite(wheel_backdrop_sprite, 0, cx + 5, cy - 75, wheel_draw_scale, wheel_draw_scale, 0);
  c.sprite(wheel_back_sprite, 0, cx, cy, wheel_draw_scale, wheel_draw_scale, 0);
  c.prepare_turning(wheel_face_sprite);
  c.sprite(wheel_face_sprite, 0, cx, cy, wheel_draw_scale, wheel_draw_scale, angle);
}

void wheel::on_draw(Canvas& c) {
  const Game& g = game();
  const double cx = centre_x(), cy = centre_y;
  draw_wheel_body(c, cx, cy, wheel_angle);
  if (glow_shown)
    c.sprite(wheel_glow_sprite, 0, cx, cy, wheel_draw_scale, wheel_draw_scale, glow_base_angle - glow_step,
             glow_opacity);
  c.sprite(wheel_cap_sprite, 0, cx, cy);
  c.sprite(wheel_pointer_sprite, 0, cx, pointer_y, 1, 1, 90 + pointer_turn);
  if (turn().banner_shown) {
    const double by = rays_y();
    c.sprite(wheel_rays_sprite, 0, cx, by, 2 * banner_scale, 2 * banner_scale, rays_turn, rays_opacity);
    if (!turn().follow_keyboard && amount_scale > 0) {
      // Our value face is drawn doubled here, so the amount holds its own against the rays.
      TextStyle st;
      st.font = Font::value;
      st.scale = 2 * amount_scale;
      st.color = turn().result_colour;
      st.effect = TextEffect::outline;
      st.effect_color = white;
      st.effect_size = 6;
      c.text(number_text(turn().result), cx, by, st);
    }
  }
  // Labels from the current level, each on its segment and reading along its radius.
  const level_amounts shown = amounts_for_level(g.state.wheel_level);
  // No outline: the saturated labels read on their pale segments, and an outline would double
  // the turned text drawn every frame.
  TextStyle st;
  st.font = Font::heading;
  for (int p = 1; p <= segment_count; ++p) {
    const placed_label l = place_label(p, cx, cy, wheel_angle);
    st.align = anchor(p).left_aligned ? Align::left : Align::center;
    st.angle = l.text_angle;
    st.color = segment(p).label_colour;
    c.text(segment_label(p, shown, g.state), l.x, l.y, st);
  }
}

nlohmann::json wheel_json(const Game& game) {
  const wheel* w = game.room.find<wheel>();
  if (!w) return {};
  nlohmann::json j;
  j["x"] = w->centre_x();
  j["y"] = w->centre_y;
  j["angle"] = w->wheel_angle;
  j["spinning"] = w->turn().spinning;
  j["stop_position"] = w->last_stop;
  j["outcome"] = outcome_name(w->last_outcome);
  j["amount"] = w->last_amount;
  j["locked"] = w->turn().lock_wheel;
  j["ready_for_spin"] = w->turn().score_result;
  j["armed"] = w->armed;
  j["entering"] = w->entering;
  j["force"] = w->force;
  j["result"] = w->turn().result;
  return j;
}

}  // namespace wt
