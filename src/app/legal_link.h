#pragma once
#include "core/game_object.h"

namespace wt {

// One of the three legal links (acts at once): 1 terms, 2 imprint, 3 privacy; 0 opens nothing.
// A tap opens the page configured in settings.ini through the platform, which opens web
// addresses only. The pause popup's links follow its music switch, in a column below it.
class legal_link final : public GameObject {
  WT_KIND(legal_link)
 public:
  legal_link(int link_type, bool in_popup) : type(link_type), follows_popup(in_popup) {}
  int type = 0;
  bool follows_popup = false;

  // The tap area of a link, and the unit of its spacing.
  static constexpr double link_width = 330;
  static constexpr double link_height = 80;
  static constexpr double underline_below = 30;

  const char* text_key() const;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
