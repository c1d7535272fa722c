#pragma once
#include <string_view>

#include "core/game_object.h"

namespace wt {

// Watches the player's files for writes that did not land (a full disk, a read-only folder) or
// wait (a file that exists but cannot be read). Run-long. While any is kept in memory it tries
// again every few seconds, and the first time it happens in a run it tells the player with a
// short notice over the city, once. A damaged file set aside is told once too, in its own words.
class save_failure_notice final : public GameObject {
  WT_KIND(save_failure_notice)
 public:
  static constexpr int retry_frames = 180;  // 3 s between attempts
  static constexpr int shown_frames = 330;  // 5.5 s on screen, fades included
  static constexpr int fade_frames = 20;

  bool told = false;          // the notice of unsaved progress has been shown in this run
  bool told_damaged = false;  // the notice of a damaged file has been shown in this run
  // The lines on screen: the text keys of the notice being shown.
  std::string_view first_line, second_line;
  int showing = -1;   // frames the notice has been on screen, -1 when it is not
  int retry_in = -1;  // frames to the next attempt, -1 when nothing waits

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
