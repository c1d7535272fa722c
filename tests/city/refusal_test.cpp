// Buttons that cannot act: they look grey, and a tap gets a shake and the wrong sound (with
// effects on) instead of silence; buttons that can act look and work as before.
#include <gtest/gtest.h>

// GCC 12 misreads the fixture's string assignments once inlined here (a known false positive
// of -Wrestrict in libstdc++'s basic_string).
#pragma GCC diagnostic ignored "-Wrestrict"
#include "city_fixture.h"

namespace wt::test {
namespace {

class Refusal : public CityFixture {
 protected:
  int wrong_plays() const { return platform->sound(SoundId::wrong).plays; }
  const DrawRecord* drawn_sprite(const char* name) const { return drawn().find_sprite(name); }
  void effects(bool on) { game->settings_object().effects_off = on ? 0 : 1; }
  // Frames over which a shake moved the drawn sprite away from the object's own x.
  int shaken_frames(const char* sprite, const Instance& owner, int frames) {
    int moved = 0;
    for (int i = 0; i < frames; ++i) {
      step();
      if (const DrawRecord* r = drawn_sprite(sprite); r && std::abs(r->x - owner.x) > 0.5) ++moved;
    }
    return moved;
  }
};

TEST_F(Refusal, BuyAndUpgradeButtonsThatCannotActLookGreyAndShake) {
  // Frames of build_button: 0 upgrade, 1 buy, 2 and 3 the same greyed.
  const struct {
    const char* name;
    std::array<int, 12> levels;
    double money;
    int type;
    bool can_act;
    int frame;
  } cases[] = {
      {"purchase without the money", {2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 709, 3, false, 3},
      {"purchase without a requirement", {2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5000, 3, false, 3},
      {"purchase that can go ahead", {2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 710, 3, true, 1},
      {"upgrade without the money", {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 819, 0, false, 2},
      {"upgrade that can go ahead", {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 820, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_conditions(section_text("Bibliothek", {{"Zoo", 2}, {"Kino", 2}}));
    start(c.levels, c.money);
    step();
    open_panel(c.type);
    ASSERT_NE(action(), nullptr);
    EXPECT_EQ(action()->can_act(), c.can_act);
    ASSERT_NE(drawn_sprite("build_button"), nullptr);
    EXPECT_EQ(drawn_sprite("build_button")->frame, c.frame);
    const int before = wrong_plays();
    const int level_before = building_at(c.type).level, owned_before = building_at(c.type).owned;
    platform->tap(next_frame(), action()->x, action()->y);
    const int moved = shaken_frames("build_button", *action(), 30);
    if (c.can_act) {
      EXPECT_EQ(wrong_plays(), before);
      EXPECT_EQ(moved, 0);
      EXPECT_TRUE(building_at(c.type).level > level_before || building_at(c.type).owned > owned_before);
    } else {
      EXPECT_EQ(wrong_plays(), before + 1);
      EXPECT_GT(moved, 10) << "a visible shake";
      EXPECT_LT(moved, 30) << "and a short one";
      EXPECT_DOUBLE_EQ(game->state.building_money, c.money);
      EXPECT_EQ(building_at(c.type).level, level_before);
      EXPECT_EQ(building_at(c.type).owned, owned_before);
      // Again at once (a purchase rests for a second after a press): refused the same way.
      platform->tap(next_frame(), action()->x, action()->y);
      EXPECT_GT(shaken_frames("build_button", *action(), 30), 10);
      EXPECT_EQ(wrong_plays(), before + 2);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(Refusal, WheelButtonWithoutTheRoundPriceRefusesAndEffectsOffKeepsItQuiet) {
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 79);  // a round costs 80
  step();
  wheel_button& b = footer_wheel_button();
  EXPECT_FALSE(b.can_act());
  EXPECT_EQ(drawn_sprite("wheel_button")->frame, 2) << "the grey face";
  platform->tap(next_frame(), b.x, b.y);
  EXPECT_GT(shaken_frames("wheel_button", b, 30), 10);
  EXPECT_EQ(wrong_plays(), 1);
  EXPECT_EQ(game->screen(), Screen::city);
  EXPECT_DOUBLE_EQ(game->state.wheel_money, 79);

  effects(false);
  platform->tap(next_frame(), b.x, b.y);
  EXPECT_GT(shaken_frames("wheel_button", b, 30), 10) << "the shake stays";
  EXPECT_EQ(wrong_plays(), 1) << "no sound with effects off";

  // With the price in hand the face is the normal one and a tap starts the round.
  game->state.wheel_money = 80;
  step();
  EXPECT_EQ(drawn_sprite("wheel_button")->frame, 0);
  platform->tap(next_frame(), b.x, b.y);
  step(4);
  EXPECT_EQ(game->screen(), Screen::wheel);
  EXPECT_EQ(wrong_plays(), 1);
}

}  // namespace
}  // namespace wt::test
