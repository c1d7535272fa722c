#pragma once
#include "core/game_object.h"

namespace wt {

// The count-up at the place of the city footer's building-money counter: shows the building
// money before the round's pay plus what has been counted so far. It is only a display: the
// pay was credited and saved at the verdict (answer_judged).
enum class building_money_count_timer {
  end_round = 0,  // a second after the count has finished
};

class building_money_count final : public GameObject {
  WT_KIND(building_money_count)
 public:
  double money = 0;      // the building money shown (its creator sets where it starts)
  double sum_total = 0;  // still to count
  bool win = false;
  InstanceId button = no_instance;
  bool finished = false;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;
};

// The count-up's step for what is left: 1 up to 10, 5 up to 100, 10 up to 1000, 100 below
// 5000, 500 from 5000 on; never more than is left, so the count ends exactly at the total.
double count_up_step(double left);

// The count-up's place: the city footer's building-money counter.
struct CountUpPlace {
  double x = 0, y = 0;
};
CountUpPlace count_up_place(const Game& game);

}  // namespace wt
