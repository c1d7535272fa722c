#pragma once
#include "platform/instance.h"

namespace wt {

// The detail panel's close button (act on release). Its removal closes the whole panel.
class exit_build_details final : public Instance {
  WT_KIND(exit_build_details)
 public:
  explicit exit_build_details(InstanceId panel) : panel_id(panel) {}
  InstanceId panel_id;
  int pressed = 0;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_destroy() override;
};

}  // namespace wt
