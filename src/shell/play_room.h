#pragma once
#include <string>

#include "platform/instance.h"

namespace wt {

// The wheel screen's controller: builds the round's fixed objects, draws the screen's
// background and the two category labels of the current word.
class play_room final : public Instance {
  WT_KIND(play_room)
 public:
  std::string kat;       // category label of the current word
  std::string kat_spez;  // sub-category label
  void on_create() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
