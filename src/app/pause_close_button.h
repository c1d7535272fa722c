#pragma once
#include "core/game_object.h"
#include "engine/tap_dispatcher.h"

namespace wt {

// The pause popup's close button at its top right corner (acts on release): starts the
// popup's slide-out. Its removal removes the popup, the blocker, both switches and the
// popup's legal links.
class pause_close_button final : public GameObject {
  WT_KIND(pause_close_button)
 public:
  explicit pause_close_button(InstanceId popup) : popup_id(popup) {}
  InstanceId popup_id;
  release_button press;
  // The button's centre sits this far inside the popup's corner, on the panel's rim.
  static constexpr double inset = 30;

  void on_create() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_destroy() override;
};

}  // namespace wt
