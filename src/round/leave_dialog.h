#pragma once
// The leave dialog: "Leave this round?" with Yes and No over a full-screen tap blocker. Yes
// ends the round without pay; No closes the dialog and the round goes on where it was.
#include "core/game_object.h"
#include "engine/tap_dispatcher.h"

namespace wt {

// Takes the taps beside the dialog; the wheel stands still while it exists.
class leave_blocker final : public GameObject {
  WT_KIND(leave_blocker)
 public:
  void on_create() override;
  void on_draw(Canvas& c) override;
};

// Grows from scale 0.5 to 2 with a bounce and places its two buttons below its middle.
class leave_dialog final : public GameObject {
  WT_KIND(leave_dialog)
 public:
  double easing = 0.5;
  InstanceId yes = no_instance, no = no_instance;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

// Yes (confirm = 1) or No (confirm = 0); acts on a release over it after a press on it.
class leave_dialog_button final : public GameObject {
  WT_KIND(leave_dialog_button)
 public:
  bool confirm = false;
  release_button press;
  double easing = 0.5;
  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_draw(Canvas& c) override;
};

// Opens the dialog at the middle of the screen: the blocker first, then the dialog.
void open_leave_dialog(Game& game);
// Removes the blocker, the dialog and both buttons.
void close_leave_dialog(Game& game);

}  // namespace wt
