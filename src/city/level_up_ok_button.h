#pragma once
#include "core/game_object.h"

namespace wt {

// The level-up popup's OK button (act on release, armed from its creation): a release over
// it removes it, and its removal closes the popup and the blocker.
class level_up_ok_button final : public GameObject {
  WT_KIND(level_up_ok_button)
 public:
  explicit level_up_ok_button(InstanceId popup) : popup_id(popup) {}

  InstanceId popup_id = no_instance;
  int pressed = 1;

  void on_create() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_draw(Canvas& c) override;
  void on_destroy() override;
};

}  // namespace wt
