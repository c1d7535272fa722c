#pragma once
#include "core/game_object.h"

namespace wt {

// The first-start tutorial: a panel drawn at twice its image's size over the dimmed city,
// with a heading, a line, a picture and a closing line. A tap on it removes it and its
// dimming layer.
class tutorial_panel final : public GameObject {
  WT_KIND(tutorial_panel)
 public:
  static constexpr double panel_scale = 2;

  void on_create() override;
  void on_tap() override;
  void on_draw(Canvas& c) override;
};

// Creates the tutorial at the screen centre: the dimming layer first, then the panel.
void create_tutorial(Game& game);
// Closes the tutorial (a tap on the panel or on the dimming layer): removes both.
void close_tutorial(Game& game);

}  // namespace wt
