/*
 * Writes small conditions.ini files, reads a building's section into a map of needed levels and
 * judges that map against the buildings in the city. requirements_of reads the file again on a
 * call, while requirements_met_in_city looks at the buildings' present levels, so a test can
 * change either side and ask again without a restart. The last test reads the shipped rules and
 * buys and upgrades its way through them, leaving money out.
 */
#include <gtest/gtest.h>

#include "city/catalogue.h"
#include "city/requirements.h"
#include "city_fixture.h"
#include "engine/files.h"

namespace wt::test {
namespace {

class Conditions : public CityFixture {};

TEST_F(Conditions, AllZeroSectionGivesAnEmptyMapThatIsAlwaysMet) {
  write_conditions(section_text("Bibliothek", {}));
  start();
  const requirement_map m = requirements_of(*game, 3);
  // Needs of zero are left out of the map, so a section full of zeros leaves nothing to check, and
  // an empty map counts as met.
  EXPECT_TRUE(m.empty());
  EXPECT_TRUE(requirements_met_in_city(*game, m));
}

TEST_F(Conditions, RequirementsAgainstLevelsOwnedOrNot) {
  // Sportplatz needs the Bibliothek (not owned, level 1) and the Kino at given levels.
  struct Case {
    int bibliothek_need, kino_need, kino_level;
    bool met;
  } cases[] = {
      {1, 0, 1, true},   // a level-1 requirement is met by a building not yet owned
      {2, 0, 1, false},  // level 2 only after buying and upgrading it
      {0, 3, 3, true},   // exactly at the required level
      {0, 3, 2, false},  // one level below
      {2, 5, 1, false},  // several unmet: still just false
  };
  for (const Case& c : cases) {
    write_conditions(section_text("Sportplatz", {{"Bibliothek", c.bibliothek_need}, {"Kino", c.kino_need}}));
    // The 0 in fourth place leaves the Bibliothek unowned while its own level still reads 1, so a
    // need of 1 passes and a need of 2 fails.
    start({1, c.kino_level, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const requirement_map m = requirements_of(*game, 4);
    EXPECT_EQ(requirements_met_in_city(*game, m), c.met)
        << "Bibliothek " << c.bibliothek_need << ", Kino " << c.kino_need << " at " << c.kino_level;
  }
}

TEST_F(Conditions, BibliothekAtLevelTwoAfterPurchaseAndUpgrade) {
  write_conditions(section_text("Sportplatz", {{"Bibliothek", 2}}));
  start({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(requirements_met_in_city(*game, requirements_of(*game, 4)));
  building_at(3).level = 2;
  EXPECT_TRUE(requirements_met_in_city(*game, requirements_of(*game, 4)));
}

TEST_F(Conditions, LongKeysAreReadAndMatchedLikeTheOthers) {
  write_conditions(section_text("Moebelhaus", {{"Musikgeschaeft", 2}, {"Gaertnerei", 3}, {"Moebelhaus", 0}}));
  start({1, 1, 1, 1, 1, 1, 1, 2, 0, 1, 3, 0});
  const requirement_map m = requirements_of(*game, 11);
  // The levels stay text in the map; the Moebelhaus entry of 0 is gone.
  EXPECT_EQ(m, (requirement_map{{"Musikgeschaeft", "2"}, {"Gaertnerei", "3"}}));
  EXPECT_TRUE(requirements_met_in_city(*game, m));
  // One below the Gaertnerei's need of 3. The map is not read again, so the changed answer comes
  // from the city's side.
  building_at(10).level = 2;
  EXPECT_FALSE(requirements_met_in_city(*game, m));
}

TEST_F(Conditions, MissingKeysAndAMissingFileReadAsLevelZero) {
  // Two of twelve keys are given: Zoo=3 enters the map, Kino=0 is dropped, and the ten absent ones
  // make it eleven entries.
  write_conditions("[Bahnhof]\nZoo=3\nKino=0\n");
  start();
  const requirement_map m = requirements_of(*game, 5);
  EXPECT_EQ(m.size(), 11u) << "ten missing keys read NotFound and enter the map, with Zoo=3";
  EXPECT_EQ(m.at("Moebelhaus"), "NotFound");
  EXPECT_EQ(required_level("NotFound"), 0);
  EXPECT_FALSE(requirements_met_in_city(*game, m)) << "the real requirement still counts";
  building_at(0).level = 3;
  EXPECT_TRUE(requirements_met_in_city(*game, m));

  fs::remove(data_dir / "conditions.ini");
  const requirement_map none = requirements_of(*game, 9);
  EXPECT_EQ(none.size(), 12u);
  EXPECT_TRUE(requirements_met_in_city(*game, none));
}

TEST_F(Conditions, FileIsReadAfreshOnEveryCall) {
  write_conditions(section_text("Disko", {{"Zoo", 2}}));
  start();
  EXPECT_EQ(requirements_of(*game, 6).at("Zoo"), "2");
  write_conditions(section_text("Disko", {{"Zoo", 4}}));
  EXPECT_EQ(requirements_of(*game, 6).at("Zoo"), "4");
  // Type 0 yields an empty map, not the twelve NotFound entries that a missing file gave type 9
  // above.
  EXPECT_TRUE(requirements_of(*game, 0).empty()) << "the starting buildings have no requirements";
}

// Unreadable and negative texts come out as 0, a level that is always met. Fractions round, 2.5 to
// 3, and 1e300 ends at 21 instead of overflowing an int.
TEST(RequiredLevel, OddTextsNeverLockABuilding) {
  const struct {
    const char* text;
    int level;
  } cases[] = {{"3", 3}, {" 7 ", 7}, {"NotFound", 0}, {"", 0}, {"-4", 0}, {"2.5", 3}, {"1e300", 21}, {"x1", 0}};
  for (const auto& c : cases) EXPECT_EQ(required_level(c.text), c.level) << "'" << c.text << "'";
}

// The shipped progression: every building 3..11 needs earlier buildings at levels a player
// can reach, the highest need rises from building to building, and every building gets owned
// by a player who keeps buying what the rules allow and upgrading the rest.
TEST_F(Conditions, ShippedProgressionIsCompleteAndReachable) {
  const auto ini = Files::read_ini(default_asset_dir() / "data" / "conditions.ini");
  ASSERT_TRUE(ini);
  int last_top = 0;
  for (int t = 3; t < 12; ++t) {
    int top = 0;
    for (int k = 0; k < 12; ++k) {
      const auto v = ini->get(building_key(t), building_key(k));
      ASSERT_TRUE(v) << building_key(t) << " lacks " << building_key(k);
      const int need = required_level(*v);
      if (need == 0) continue;
      EXPECT_LT(k, t) << building_key(t) << " needs a later building";
      EXPECT_GE(need, 2) << "a level-1 need is always met and says nothing";
      EXPECT_LE(need, max_building_level);
      top = std::max(top, need);
    }
    // The rise must be strict, and last_top starts at 0, so a building whose needs are all zero
    // fails here too.
    EXPECT_GT(top, last_top) << building_key(t) << " needs no higher level than the one before";
    last_top = top;
  }

  start();
  // A round takes over what the rules allow, then raises the owned buildings by one level, so a
  // building bought in a round ends it at level 2.
  for (int round = 0; round < 40; ++round) {
    for (int t = 3; t < 12; ++t) {
      building& b = building_at(t);
      if (!b.owned && requirements_met_in_city(*game, requirements_of(*game, t))) b.set_owned();
    }
    for (int t = 0; t < 12; ++t)
      if (building_at(t).owned && building_at(t).level < max_building_level) ++building_at(t).level;
  }
  for (int t = 0; t < 12; ++t) EXPECT_TRUE(building_at(t).owned) << building_key(t) << " never becomes buyable";
}

}  // namespace
}  // namespace wt::test
