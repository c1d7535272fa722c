#pragma once
// The round's notices: a panel with a few lines and an Ok button over a tap blocker. They
// serve the no-consonant notice, the first-charges explanation and the stand-in of the charges
// video offer; each is open at most once at a time.
#include <string>
#include <vector>

#include "core/game_object.h"

namespace wt {

enum class notice_purpose { no_consonant, first_charges };

// Covers the whole screen under a notice, so a tap beside its Ok button does nothing; the
// no-consonant notice also darkens the screen.
class notice_blocker final : public GameObject {
  WT_KIND(notice_blocker)
 public:
  notice_purpose purpose = notice_purpose::no_consonant;
  bool darkens = false;
  void on_create() override;
  void on_draw(Canvas& c) override;
};

// One line of a notice: a text key, its height above (negative) or below the middle at full
// size, and its font.
struct NoticeLine {
  std::string key;
  double dy = 0;
  Font font = Font::body;
};

// The panel: grows from scale 0.3 to 2 with a bounce; its Ok button below the middle grows with
// it at half its scale. Removing the panel removes its button and blocker.
class notice_panel final : public GameObject {
  WT_KIND(notice_panel)
 public:
  notice_purpose purpose = notice_purpose::no_consonant;
  std::vector<NoticeLine> lines;
  double easing = 0.3;
  InstanceId ok = no_instance, blocker = no_instance;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
  void on_destroy() override;
};

// Closes its notice on a release over it; it starts armed, so no press on it is needed.
class notice_ok_button final : public GameObject {
  WT_KIND(notice_ok_button)
 public:
  InstanceId panel = no_instance;
  int pressed = 1;
  void on_create() override;
  void on_tap() override;
  void on_release() override;
  void on_draw(Canvas& c) override;
};

inline constexpr double notice_ok_dy = 200;  // the Ok button below the panel's middle, full size

// Opens a notice: the blocker over the whole screen, the panel at height `y` of the screen's
// middle column, its Ok button below it.
notice_panel& open_notice(Game& game, notice_purpose purpose, std::vector<NoticeLine> lines, bool darkens, double y);
bool notice_open(const Game& game, notice_purpose purpose);

}  // namespace wt
