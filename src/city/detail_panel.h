#pragma once
#include <string>

#include "city/requirements.h"
#include "core/game_object.h"

namespace wt {

struct GameState;

// A payout interval as the panel shows it ("per 12 hours"): in days or hours where the minutes
// make whole ones, else in minutes.
std::string payout_interval_text(const GameState& state, int minutes);

// The building detail panel: slides down over the dimmed city, shows the building's picture,
// name and theme, then either its levels and incomes (owned) or its requirements (not owned).
// It creates its close button at once and its buy/upgrade button one frame later.
enum class detail_panel_timer {
  slide_in = 1,
  set_up = 2,  // one frame after creation
  slide_out = 3,
  picture_grow = 4,    // the picture's pulse: growing back after
  picture_shrink = 5,  // shrinking
  level_shrink = 6,    // the level animation: the texts shrink away, then
  level_bounce = 7,    // bounce back
};

class detail_panel final : public GameObject {
  WT_KIND(detail_panel)
 public:
  detail_panel(bool owned, std::string building_name, int type, int lvl, int next_lvl, InstanceId caller);

  bool owned = false;
  std::string name;
  int building_type = 0;
  int level = 1;
  int next_level = 2;
  InstanceId caller_id = no_instance;
  int income = 0;
  int first_level_income = 0;
  int next_income = 0;
  int payout_minutes = 0;
  requirement_map requirements;  // owned by the panel while it is open
  int requirement_count = 0;

  double slide = 0;        // e of the slide motions
  double level_anim = 1;   // u of the level animation
  double level_scale = 1;  // scale of the level and income texts
  double pic_pulse = 1;    // p of the picture pulse
  double pic_scale = 1;

  static constexpr double panel_scale = 2;

  // Names the panel's images to `c` as art to make ahead (see Canvas::prepare_sprite): the
  // panel, and the picture of each building as the panel opens.
  static void prepare_art(Canvas& c);

  // Extents of the panel as drawn: the close button sits on the corner they give.
  double half_width() const;
  double half_height() const;

  void start_slide_out();
  void start_level_animation();
  // Removes the panel, its buttons and the dimming layer and releases the requirement map.
  void close();
  void draw_picture(Canvas& c) const;

  void on_create() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;

 private:
  void set_up();
  bool closing_ = false;
  bool closed_ = false;
};

// Line spacing of the requirement list and the offset of the level-1 line below it.
inline constexpr double requirement_line_step = 60;
inline double first_level_line_dy(int requirement_count) { return requirement_count * 50.0 + 75; }

}  // namespace wt
