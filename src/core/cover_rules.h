#pragma once
// The declaration of each kind of popup or dialog: what it does to what lies below it. The
// list of those open lives in the game (Game::covers); core/screen_cover.h asks it.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/room.h"

namespace wt {

// The kinds of popups and dialogs, each with its one declaration below.
enum class Cover {
  start_screen,
  tutorial,
  pause_popup,
  detail_panel,
  level_up_popup,
  building_money_popup,
  charges_popup,
  stand_in_video,
  leave_dialog,
  notice,
  quit_question,
};

struct CoverRule {
  bool covers_screen;      // nothing below is drawn
  bool traps_input;        // no press reaches what lies below
  bool stops_round_clock;  // the solve countdown, the wheel and the flights stand still
};

constexpr CoverRule cover_rule(Cover c) {
  switch (c) {
    case Cover::start_screen: return {true, true, false};
    case Cover::tutorial: return {false, true, false};
    // A question or a panel over the round never costs the player time.
    case Cover::pause_popup: return {false, true, true};
    case Cover::detail_panel: return {false, true, false};
    case Cover::level_up_popup: return {false, true, false};
    case Cover::building_money_popup: return {false, true, false};
    // A video offer during a solve must not cost the player the countdown.
    case Cover::charges_popup: return {false, true, true};
    case Cover::stand_in_video: return {true, true, true};
    // The question whether to give the round up holds a running spin where it stands.
    case Cover::leave_dialog: return {false, true, true};
    case Cover::notice: return {false, true, true};
    // The device's back key asks whether to end the game; it lies above everything.
    case Cover::quit_question: return {false, true, true};
  }
  return {false, false, false};
}

// The popups and dialogs open now. Each one enters itself when it is created (cover_with);
// one that has been destroyed no longer counts, from the moment it is.
class OpenCovers {
 public:
  void add(InstanceId id, Cover c) { open_.emplace_back(id, c); }
  bool any(const Room& room, bool CoverRule::*what) const {
    for (const auto& [id, c] : open_)
      if (cover_rule(c).*what && room.get(id)) return true;
    return false;
  }
  bool is_open(const Room& room, Cover kind) const {
    for (const auto& [id, c] : open_)
      if (c == kind && room.get(id)) return true;
    return false;
  }
  // Entries of instances that are gone.
  void forget_closed(const Room& room) {
    std::erase_if(open_, [&](const auto& e) { return !room.get(e.first); });
  }

 private:
  std::vector<std::pair<InstanceId, Cover>> open_;
};

}  // namespace wt
