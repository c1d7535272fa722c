/*
 * Follows the detail panel of a building from the tap that opens it to its removal, and checks the
 * texts and marks it draws for owned and unowned buildings. Most tests open it through
 * open_panel(), which waits until it rests at the centre, and then read either the panel's fields
 * or the records of the last frame. Positions are compared relative to the panel's own centre, so
 * they hold wherever it comes to rest. The last test needs no screen and covers the wording of the
 * payout intervals.
 */
#include <gtest/gtest.h>

#include "city/catalogue.h"
#include "city/panel_blocker.h"
#include "city_fixture.h"
#include "engine/text_util.h"

namespace wt::test {
namespace {

class DetailPanel : public CityFixture {
 protected:
  std::size_t count_marks(const char* name) const { return drawn().count_sprite(name); }
  // The four leading spaces are part of the drawn text, so a search without them would not match
  // it exactly.
  std::string per_interval(int minutes) const { return "    " + payout_interval_text(game->state, minutes); }
};

TEST_F(DetailPanel, SlidesInFromAboveAndOutAgainClosingEverything) {
  start();
  step();
  building& kino = building_at(1);
  // With no extra frames the panel is caught at the start of its slide.
  tap_at(kino.centre_x(), kino.centre_y(), 0);
  detail_panel* p = panel();
  ASSERT_NE(p, nullptr);
  EXPECT_NE(game->room.find<panel_blocker>(), nullptr);
  EXPECT_LT(p->y, 0) << "starts above the screen";
  EXPECT_TRUE(p->owned);
  EXPECT_EQ(p->name, "Kino");
  // Ties the panel to the building that was tapped.
  EXPECT_EQ(p->caller_id, kino.id());
  step(60);
  EXPECT_DOUBLE_EQ(p->y, 2560 / 2) << "rests at the centre";
  ASSERT_NE(action(), nullptr);
  EXPECT_DOUBLE_EQ(action()->y, p->y + p->half_height()) << "the button sits on the bottom edge";
  EXPECT_EQ(action()->upgrade_price, 820);

  // A tap beside the panel lands on the dimming layer: no other building opens.
  building& bib = building_at(3);
  tap_at(bib.centre_x(), bib.centre_y() + 100, 2);
  EXPECT_EQ(game->room.count<detail_panel>(), 1u);

  auto* close = game->room.find<panel_close_button>();
  ASSERT_NE(close, nullptr);
  // The close button sits on the panel's upper right corner.
  EXPECT_DOUBLE_EQ(close->x, p->x + p->half_width());
  EXPECT_DOUBLE_EQ(close->y, p->y - p->half_height());
  // 20 frames are too few for the slide out, and the 40 after them are enough; the button, the
  // close button and the dimming layer must go together with the panel.
  tap_at(close->x, close->y, 20);
  ASSERT_NE(panel(), nullptr) << "still sliding out";
  EXPECT_LT(panel()->y, 2560 / 2);
  step(40);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(action(), nullptr);
  EXPECT_EQ(game->room.find<panel_close_button>(), nullptr);
  EXPECT_EQ(game->room.find<panel_blocker>(), nullptr);
  // The city takes taps again.
  tap_at(bib.centre_x(), bib.centre_y(), 0);
  EXPECT_NE(panel(), nullptr);
}

TEST_F(DetailPanel, CloseButtonReleasedElsewhereDoesNotClose) {
  start();
  step();
  open_panel(0);
  auto* close = game->room.find<panel_close_button>();
  platform->press(next_frame(), close->x, close->y);
  platform->release(next_frame() + 1, 700, 1500);
  // Had the panel been closing, it would have left the centre well within 40 frames.
  step(40);
  ASSERT_NE(panel(), nullptr);
  EXPECT_DOUBLE_EQ(panel()->y, 2560 / 2);
}

TEST_F(DetailPanel, OwnedViewFromLevelNineteenToTwenty) {
  // Level 19 is the last one with an upgrade, so a single press reaches the end state.
  start({1, 1, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1e6);
  step();
  open_panel(2);
  const GameState& g = game->state;
  EXPECT_TRUE(drawn().has_text(text_for(g, "bname2")));
  EXPECT_TRUE(drawn().has_text(text_for(g, "thememain") + text_for(g, "theme02")));
  EXPECT_TRUE(drawn().has_text("Level: 19"));
  EXPECT_TRUE(drawn().has_text("Level: 20"));
  EXPECT_TRUE(drawn().has_text(number_text(income_at_level(2, 19))));
  // The panel shows the income of the present level and that of the next side by side.
  EXPECT_TRUE(drawn().has_text("510")) << "the level-20 income";
  EXPECT_TRUE(drawn().has_text(per_interval(15)));
  EXPECT_TRUE(action()->upgrade_mode);
  EXPECT_EQ(action()->upgrade_price, 16760);

  press_action();
  EXPECT_LT(panel()->level_scale, 1) << "the level texts shrink away";
  step(60);
  EXPECT_DOUBLE_EQ(panel()->level_scale, 1);
  EXPECT_EQ(panel()->level, 20);
  EXPECT_TRUE(drawn().has_text("Level: 20"));
  // At the top level there is no next one, so the two maximum texts take its place.
  EXPECT_FALSE(drawn().has_text("Level: 21"));
  EXPECT_TRUE(drawn().has_text(text_for(g, "maxlvl1")));
  EXPECT_TRUE(drawn().has_text(text_for(g, "maxlvl2")));
  const DrawRecord* m1 = drawn().find_text(text_for(g, "maxlvl1"));
  const DrawRecord* m2 = drawn().find_text(text_for(g, "maxlvl2"));
  EXPECT_DOUBLE_EQ(m1->y, panel()->y + 220);
  EXPECT_DOUBLE_EQ(m2->y, panel()->y + 330);
  EXPECT_EQ(action(), nullptr);
}

TEST_F(DetailPanel, ALevelTwentyBuildingGetsNoButton) {
  start({20, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1e6);
  step();
  open_panel(0);
  EXPECT_EQ(action(), nullptr);
  EXPECT_TRUE(drawn().has_text(text_for(game->state, "maxlvl1")));
}

TEST_F(DetailPanel, AllZeroSectionShowsTheHeadingAndTheLevelOneLineBelowTheCentre) {
  // With each need at 0 no requirement line is drawn, but the heading stays.
  write_conditions(section_text("Bibliothek", {}));
  start();
  step();
  open_panel(3);
  EXPECT_EQ(panel()->requirement_count, 0);
  const DrawRecord* need = drawn().find_text(text_for(game->state, "need"));
  ASSERT_NE(need, nullptr);
  EXPECT_DOUBLE_EQ(need->y, panel()->y - 90);
  const DrawRecord* l1 = drawn().find_text("Level 1: ");
  ASSERT_NE(l1, nullptr);
  // The line's distance from the centre is 50 for each requirement plus 75, so with none it is 75.
  EXPECT_DOUBLE_EQ(l1->y, panel()->y + 75);
  ASSERT_NE(drawn().find_text("190"), nullptr);
  EXPECT_DOUBLE_EQ(drawn().find_text("190")->y, panel()->y + 75);
  EXPECT_TRUE(drawn().has_text(per_interval(30)));
  // No marks of either kind, since a mark belongs to a requirement line.
  EXPECT_EQ(count_marks("mark_reached") + count_marks("mark_missing"), 0u);
  EXPECT_FALSE(action()->upgrade_mode);
  EXPECT_EQ(action()->purchase_price, 710);
}

TEST_F(DetailPanel, RequirementLinesWithTheirMarks) {
  // Kino exactly at 3 (reached), Restaurant one below (missing), Bibliothek 1 while not owned
  // (reached).
  write_conditions(section_text("Sportplatz", {{"Kino", 3}, {"Restaurant", 3}, {"Bibliothek", 1}}));
  start({1, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  step();
  open_panel(4);
  const GameState& g = game->state;
  const double cy = panel()->y;
  const DrawRecord* kino = drawn().find_text(building_display_name(g, "Kino") + " Level 3");
  const DrawRecord* rest = drawn().find_text(building_display_name(g, "Restaurant") + " Level 3");
  const DrawRecord* bib = drawn().find_text(building_display_name(g, "Bibliothek") + " Level 1");
  ASSERT_TRUE(kino && rest && bib);
  // In type order: Kino, Restaurant, Bibliothek, 60 apart from the centre down.
  EXPECT_DOUBLE_EQ(kino->y, cy);
  EXPECT_DOUBLE_EQ(rest->y, cy + 60);
  EXPECT_DOUBLE_EQ(bib->y, cy + 120);
  EXPECT_EQ(count_marks("mark_reached"), 2u);
  EXPECT_EQ(count_marks("mark_missing"), 1u);
  // The one missing mark has to stand on the Restaurant's line, where level 2 falls short of 3.
  for (const DrawRecord& r : drawn().records())
    if (r.type == DrawRecord::Type::sprite && r.name == "mark_missing") {
      EXPECT_DOUBLE_EQ(r.y, rest->y);
    }
  ASSERT_NE(drawn().find_text("Level 1: "), nullptr);
  // The requirement lines are 60 apart, but this line moves down by 50 for each: 3 * 50 + 75 =
  // 225, still clear of the last one at 120.
  EXPECT_DOUBLE_EQ(drawn().find_text("Level 1: ")->y, cy + 3 * 50 + 75);
  ASSERT_NE(drawn().find_text("270"), nullptr);
  EXPECT_DOUBLE_EQ(drawn().find_text("270")->y, cy + 3 * 50 + 75);
}

TEST_F(DetailPanel, BuyingSwitchesToTheOwnedViewWithoutClosing) {
  // Zoo and Kino at level 2 meet the shipped requirements of type 3, and 5000 covers its price.
  start({2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5000);
  step();
  open_panel(3);
  EXPECT_TRUE(drawn().has_text(text_for(game->state, "need")));
  press_action();
  // Waits out the level animation, at the end of which the button becomes active again.
  step(60);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->owned);
  EXPECT_FALSE(drawn().has_text(text_for(game->state, "need")));
  EXPECT_TRUE(drawn().has_text("Level: 1"));
  EXPECT_TRUE(drawn().has_text("Level: 2"));
  EXPECT_TRUE(drawn().has_text("190"));
  // The bought building starts at level 1, so the next income shown is that of level 2.
  EXPECT_TRUE(drawn().has_text(number_text(income_at_level(3, 2))));
  ASSERT_NE(action(), nullptr);
  EXPECT_TRUE(action()->upgrade_mode);
  EXPECT_EQ(action()->upgrade_price, 960) << "prices follow the new next level";
  EXPECT_TRUE(action()->active);
  // The badge check five frames later sees the new state: 4290 left buys the upgrade.
  EXPECT_TRUE(building_at(3).badge_shown);

  // Closing after a purchase releases the map too.
  auto* close = game->room.find<panel_close_button>();
  tap_at(close->x, close->y, 60);
  EXPECT_EQ(panel(), nullptr);
}

// Owned or not, an income line reads lead, symbol, a gap, the figure, then the interval.
TEST_F(DetailPanel, IncomeLinesShareOneForm) {
  // Level 4 makes the Zoo's income 27, and type 3 is not owned, so the two cases cover both views.
  start({4, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  step();
  const struct {
    int type;
    const char* lead;  // nullptr: none
    const char* figure;
    int minutes;
  } cases[] = {{0, nullptr, "27", 2}, {3, "Level 1: ", "190", 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    open_panel(c.type);
    const DrawRecord* figure = drawn().find_text(c.figure);
    ASSERT_NE(figure, nullptr);
    const DrawRecord* interval = drawn().find_text(per_interval(c.minutes));
    ASSERT_NE(interval, nullptr);
    // The symbol on the figure's line, just left of it: not glued, not far.
    const DrawRecord* symbol = nullptr;
    // There may be more than one symbol on the panel; an equal y picks the one on the figure's
    // line.
    for (const DrawRecord& r : drawn().records())
      if (r.name == "money_wheel_small" && r.y == figure->y) symbol = &r;
    ASSERT_NE(symbol, nullptr);
    // The right edge is taken as 28 units from the symbol's x, at the scale it was drawn with.
    const double symbol_right = symbol->x + 28 * symbol->xscale;
    EXPECT_GT(figure->x - symbol_right, 4) << "the symbol is glued to its figure";
    EXPECT_LT(figure->x - symbol_right, 30);
    EXPECT_EQ(interval->y, figure->y);
    EXPECT_GT(interval->x, figure->x);
    if (c.lead) {
      const DrawRecord* lead = drawn().find_text(c.lead);
      ASSERT_NE(lead, nullptr);
      EXPECT_EQ(lead->y, figure->y);
      EXPECT_LT(lead->x, symbol->x);
    }
    // The panel has to be gone before the next pass, or its dimming layer would catch the tap on
    // the next building.
    auto* close = game->room.find<panel_close_button>();
    tap_at(close->x, close->y, 60);
    ASSERT_EQ(panel(), nullptr);
  }
}

TEST_F(DetailPanel, PicturePulseStaysBetweenItsBounds) {
  start();
  step();
  open_panel(0);
  // Both start outside the possible range, so the first frame replaces them.
  double lo = 2, hi = 0;
  // 200 frames are enough for the pulse to reach both of its ends.
  for (int i = 0; i < 200; ++i) {
    step();
    lo = std::min(lo, panel()->pic_pulse);
    hi = std::max(hi, panel()->pic_pulse);
  }
  EXPECT_NEAR(lo, 0.92, 0.002);
  EXPECT_NEAR(hi, 1.0, 0.002);
  // Counts within the last frame alone, not over the 200 frames before it.
  EXPECT_EQ(drawn().count_sprite("detail_backdrop"), 1u);
  EXPECT_EQ(drawn().count_sprite("b_zoo"), 2u) << "on the city and in the panel";
}

TEST(PayoutInterval, WholeHoursAndDaysReadAsSuchInBothLanguages) {
  // The largest unit that divides the minutes evenly is used, and its number is dropped when it is
  // one. 90 is no whole hour and stays in minutes; 1500 is 25 hours but no whole day, so it stays
  // in hours; 2880 / 1440 gives 2 days.
  const struct {
    const char* lang;
    int minutes;
    const char* text;
  } cases[] = {
      {"en", 2, "per 2 min"},   {"en", 45, "per 45 min"},    {"en", 60, "per hour"},
      {"en", 90, "per 90 min"}, {"en", 720, "per 12 hours"}, {"en", 1200, "per 20 hours"},
      {"en", 1440, "per day"},  {"en", 2880, "per 2 days"},  {"en", 1500, "per 25 hours"},
      {"de", 2, "pro 2 Min."},  {"de", 60, "pro Stunde"},    {"de", 720, "pro 12 Stunden"},
      {"de", 1440, "pro Tag"},  {"de", 4320, "pro 3 Tage"},
  };
  for (const auto& c : cases) {
    // A fresh state for each case, with the language set before the texts are loaded, so no
    // wording carries over from the case before.
    GameState state;
    state.language = c.lang;
    load_texts(state, FolderData({}, default_asset_dir() / "data"));
    EXPECT_EQ(payout_interval_text(state, c.minutes), c.text) << c.lang << " " << c.minutes;
  }
}

}  // namespace
}  // namespace wt::test
