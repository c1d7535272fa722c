#pragma once
#include "core/game_object.h"

namespace wt {

// The detail panel's close button (act on release). Its removal closes the whole panel.
class panel_close_button final : public GameObject {
  WT_KIND(panel_close_button)
 public:
  explicit panel_close_button(InstanceId panel) : panel_id(panel) {}
  InstanceId panel_id;
  bool pressed = false;
  // A popup over the panel (the level-up, the building-money offer) takes every tap: the
  // button then shows that it cannot act.
  bool under_popup() const;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_destroy() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
