// Walking characters: on their streets, turning, wrapping, stopping, and throwing coins only
// in front of owned buildings; layered in front of the owned Bahnhof and Friseur.
#include "platform/headless/folder_data.h"
#include "city_fixture.h"

#include <map>
#include <set>

#include "city/street.h"
#include "city/thrown_coin.h"
#include "city/walker.h"
#include "core/depths.h"

namespace wt::test {
namespace {

// Helpers that look walkers and streets up by row. They read the room at the time of the call, so
// a result describes that frame and has to be fetched again after spawns or replacements.
class Walkers : public CityFixture {
 protected:
  // The pointers belong to the room and die with the game, so fetch a new map after game.reset().
  std::map<int, const street*> streets() {
    std::map<int, const street*> out;
    for (const street* s : game->room.all<street>()) out[s->row] = s;
    return out;
  }
  // A row without walkers gets no entry at all; at() on it throws, so check count() first.
  std::map<int, int> per_row() {
    std::map<int, int> n;
    for (const walker* w : game->room.all<walker>()) ++n[w->row];
    return n;
  }
  // A walker of the given kind placed by the test, after the streets' own spawn.
  walker& place(double x, int row, walker_kind kind = walker_kind::teen) {
    // The row must have a street, or at() throws. The 75 below the street's y is the same line the
    // spawned walkers are checked against.
    const street* s = streets().at(row);
    return game->room.create<walker>(x, s->y + 75, kind, row);
  }
};

TEST_F(Walkers, EachStreetSpawnsOneToThreeFiveFramesAfterItsCreation) {
  std::set<int> counts;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    game.reset();
    start();
    // Seeding comes after the start but before the fifth frame, when the streets spawn, so the
    // seed decides how many walkers appear.
    game->seed(seed);
    step(4);
    EXPECT_EQ(game->room.count<walker>(), 0u) << "not before the fifth frame";
    step(1);
    const auto s = streets();
    ASSERT_EQ(s.size(), 4u);
    const auto n = per_row();
    for (int row = 1; row <= 4; ++row) {
      // A row that spawned nothing is missing from the map; reading it as 0 lets the check below
      // report it instead of an exception.
      const int k = n.count(row) ? n.at(row) : 0;
      EXPECT_GE(k, 1) << "row " << row;
      EXPECT_LE(k, 3) << "row " << row;
      counts.insert(k);
    }
    for (const walker* w : game->room.all<walker>()) {
      EXPECT_DOUBLE_EQ(w->y, s.at(w->row)->y + 75);
      // Spawned within half the street image's origin offset of its x, or mirrored off screen
      // and brought in by the wrap on its first frame.
      const double sx = s.at(w->row)->x;
      EXPECT_TRUE((w->x >= sx - 335 - 2 && w->x <= sx + 335 + 2) || w->x == 1440 + 75) << w->x;
    }
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3})) << "all three counts occur over twelve seeds";
}

TEST_F(Walkers, StayOnTheirStreetsTurnWrapAndKeepTheirNumbers) {
  start();
  step(6);
  const auto streets_by_row = streets();
  const auto spawned = per_row();
  // Keyed by instance id, so a replacement has no earlier entry and its first frame is not
  // mistaken for a turn or a wrap.
  std::map<InstanceId, int> last_forward;
  int turns = 0, wraps = 0, replaced = 0;
  std::map<InstanceId, double> last_x;
  for (int f = 0; f < 60 * 60; ++f) {
    step(1);
    std::set<InstanceId> seen;
    for (const walker* w : game->room.all<walker>()) {
      seen.insert(w->id());
      ASSERT_DOUBLE_EQ(w->y, streets_by_row.at(w->row)->y + 75) << "a walker left its street";
      ASSERT_GE(w->x, -75 - 2);
      ASSERT_LE(w->x, 1440 + 75 + 2);
      ASSERT_GE(w->random_counter, 3 * 60);
      ASSERT_LE(w->random_counter, 6 * 60);
      if (auto it = last_forward.find(w->id()); it != last_forward.end() && it->second != w->forward) ++turns;
      // A jump of more than 100 in one frame cannot be walking; a wrap from -75 to 1515 covers
      // 1590.
      if (auto it = last_x.find(w->id()); it != last_x.end() && std::abs(w->x - it->second) > 100) ++wraps;
      // An id not met before is a replacement, except in the first frame, when all ids are new.
      if (!last_x.count(w->id()) && f > 0) ++replaced;
      last_forward[w->id()] = w->forward;
      last_x[w->id()] = w->x;
    }
    ASSERT_EQ(per_row(), spawned) << "a replacement takes the place of the one it replaces";
  }
  EXPECT_GT(turns, 10);
  // Either outcome proves that an edge was reached, since a walker that crosses one may be kept or
  // swapped for another.
  EXPECT_GT(wraps + replaced, 0) << "in a minute someone reaches an edge";
}

TEST_F(Walkers, ACharacterLeftOfTheScreenWrapsToTheRightEdgeOnItsFirstFrame) {
  start();
  step(6);
  int replaced = 0, kept = 0;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    game->seed(seed);
    // Counted anew for each seed, because the walkers placed in earlier rounds stay in the room.
    const std::size_t before = game->room.count<walker>();
    walker& w = place(-500, 2);
    // The walker may be destroyed during the step, so it is looked up by id afterwards and the
    // reference w is not used again.
    const InstanceId id = w.id();
    step(1);
    // The count grows by one whether the walker is kept or replaced, because a replacement comes
    // as the old one goes.
    EXPECT_EQ(game->room.count<walker>(), before + 1);
    if (const walker* same = game->room.get<walker>(id)) {
      EXPECT_NEAR(same->x, 1440 + 75, 2.0);
      ++kept;
    } else {
      ++replaced;
      // Replaced by a new random one at the wrapped position, on the same street.
      bool found = false;
      for (const walker* o : game->room.all<walker>())
        if (o->row == 2 && std::abs(o->x - (1440 + 75)) < 3) found = true;
      EXPECT_TRUE(found) << "seed " << seed;
    }
  }
  // Someone else comes round the corner about every other time.
  EXPECT_GT(replaced, 0);
  EXPECT_GT(kept, 0);
}

TEST(WalkerCoins, EachDrawThrowsItsCoinsOnItsPaths) {
  // Entry d - 1 holds draw d: draws 1 to 4 throw one coin, 5 and 6 throw two. The vectors are
  // compared in order, so {1, 0} is not the same as {0, 1}.
  const std::vector<std::vector<int>> expected{{3}, {2}, {1}, {0}, {1, 0}, {2, 3}};
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(coin_paths_for_draw(d), expected[static_cast<std::size_t>(d - 1)]) << d;
}

// A thrown coin fades by its step every frame along its arc and is gone at the arc's end.
TEST_F(Walkers, AThrownCoinFadesAlongItsArcAndIsGoneAtItsEnd) {
  start();
  for (int path = 0; path < 4; ++path) {
    SCOPED_TRACE(path);
    thrown_coin& coin = game->room.create<thrown_coin>(700, 800, path);
    const InstanceId id = coin.id();
    step(10);
    const thrown_coin* c = game->room.get<thrown_coin>(id);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->alpha, 1 - 10 * thrown_coin::fade, 1e-9);
    EXPECT_GT(std::abs(c->x - 700) + std::abs(c->y - 800), 10) << "it moves";
    // Even paths lead right and odd ones left.
    const bool to_the_right = path % 2 == 0;
    EXPECT_EQ(c->x > 700, to_the_right);
    // Starts at 10 because those frames have already run; the limit of 400 ends the loop if the
    // coin stays.
    int frames = 10;
    while (game->room.get<thrown_coin>(id) && frames < 400) step(1), ++frames;
    EXPECT_EQ(game->room.get<thrown_coin>(id), nullptr);
    // Fading out fully would take 1 / fade frames, so being gone sooner shows that the path's end
    // removed the coin.
    EXPECT_LT(frames, 1 / thrown_coin::fade) << "the arc ends before the coin has faded out";
  }
}

struct StopCase {
  const char* name;
  int building_type;  // the building the character stops in front of
  bool owned;
};

// Takes the street helpers from Walkers and the case from gtest's parameter interface, so TEST_P
// bodies can use both.
class WalkerStops : public Walkers, public ::testing::WithParamInterface<StopCase> {};

TEST_P(WalkerStops, CoinsOnlyBeforeOwnedBuildingsOncePerStop) {
  const StopCase c = GetParam();
  std::array<int, 12> levels{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  start(levels, 1234, 300);
  step(6);
  // The streets have spawned by frame six; clearing their walkers leaves the placed one as the
  // source of the coins counted below.
  for (walker* w : game->room.all<walker>()) w->destroy();
  const building& b = building_at(c.building_type);
  ASSERT_EQ(b.owned, c.owned);
  // Three buildings stand on a street, so types 0 and 2 give row 1, type 3 row 2 and type 11 row
  // 4.
  walker& w = place(b.centre_x(), c.building_type / 3 + 1, walker_kind::grandma);
  w.random_counter = 100000;                   // no turn during the test
  w.idle_counter = walker::loops_before_stop;  // the loop under way is its last before a stop
  const InstanceId id = w.id();
  const double building_money = game->state.building_money, wheel_money = game->state.wheel_money;

  int coins_seen = 0, stood = 0, throws = 0;
  std::set<InstanceId> coins;
  bool was_standing = false;
  // 240 frames leave room for the 30-frame loop under way and the 120 frames of standing.
  for (int f = 0; f < 60 * 4; ++f) {
    step(1);
    const walker* me = game->room.get<walker>(id);
    ASSERT_NE(me, nullptr);
    if (me->idle_active) {
      ++stood;
      EXPECT_EQ(me->movespeed, 0);
    }
    const std::size_t before = coins.size();
    for (const thrown_coin* coin : game->room.all<thrown_coin>()) {
      // insert reports true for an id not met before, so a coin in flight over many frames is
      // counted once.
      if (coins.insert(coin->id()).second) {
        EXPECT_EQ(coin->depth, me->depth);
        EXPECT_GE(coin->path, 0);
        EXPECT_LE(coin->path, 3);
      }
    }
    // Counts frames in which new coins appeared, so two coins thrown together make one throw.
    if (coins.size() > before) ++throws;
    // Ends the watch at the first frame after standing, so the totals cover a single stop.
    if (was_standing && !me->idle_active) break;
    was_standing = me->idle_active;
  }
  coins_seen = static_cast<int>(coins.size());
  EXPECT_NEAR(stood, 2 * 60, 2) << "a stop lasts two seconds";
  if (c.owned) {
    EXPECT_EQ(throws, 1) << c.name;
    EXPECT_GE(coins_seen, 1);
    EXPECT_LE(coins_seen, 2);
  } else {
    EXPECT_EQ(coins_seen, 0) << c.name;
  }
  step(200);
  EXPECT_EQ(game->room.count<thrown_coin>(), 0u) << "coins end with their path";
  EXPECT_EQ(game->state.building_money, building_money) << "coins add no money";
  EXPECT_EQ(game->state.wheel_money, wheel_money);
}

// The name becomes part of the test's name, so gtest needs it unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Buildings, WalkerStops,
                         ::testing::Values(StopCase{"owned_zoo", 0, true}, StopCase{"owned_restaurant", 2, true},
                                           StopCase{"locked_bibliothek", 3, false},
                                           StopCase{"locked_moebelhaus", 11, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Walkers, ElevenWalkLoopsThenAStopThenWalkingAgain) {
  start();
  step(6);
  for (walker* w : game->room.all<walker>()) w->destroy();
  walker& w = place(700, 4, walker_kind::judo_kid);
  w.random_counter = 100000;
  const InstanceId id = w.id();
  int frames_to_stop = 0;
  while (!game->room.get<walker>(id)->idle_active && frames_to_stop < 2000) step(1), ++frames_to_stop;
  // 30-frame loops: eleven of them, then a frame for the standing timer.
  EXPECT_NEAR(frames_to_stop, 11 * 30 + 2, 3);
  // The standing image has its own flag, because it outlasts idle_active: the stop ends first, the
  // picture changes a frame later, and the speed returns with the next loop.
  EXPECT_TRUE(game->room.get<walker>(id)->showing_idle);
  while (game->room.get<walker>(id)->idle_active) step(1);
  step(1);
  EXPECT_FALSE(game->room.get<walker>(id)->showing_idle) << "the walk cycle shows the walk again";
  EXPECT_EQ(game->room.get<walker>(id)->movespeed, 0) << "legs first: it moves on at the next loop";
  // 40 frames are longer than one 30-frame loop, so a new loop is sure to have begun.
  step(40);
  EXPECT_EQ(game->room.get<walker>(id)->movespeed, walker::walk_speed) << "walking again after the next loop";
}

struct LayerCase {
  const char* name;
  int row;
  int building_type;  // the building whose ownership moves the row's walkers in front
  // Smaller depths are drawn on top, so the front depth has to lie below the building's own.
  double front_depth;
};

class WalkerLayers : public Walkers, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(WalkerLayers, InFrontOfTheOwnedBahnhofAndFriseurOnly) {
  const LayerCase c = GetParam();
  for (bool owned : {false, true}) {
    std::array<int, 12> levels{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A 1 gives the building to the player at level 1; with the 0 left in place it stays locked
    // and the row keeps the common walker depth.
    if (owned) levels[c.building_type] = 1;
    game.reset();
    start(levels);
    step(8);
    const building& b = building_at(c.building_type);
    for (const walker* w : game->room.all<walker>()) {
      if (w->row == c.row) {
        EXPECT_EQ(w->depth, owned ? c.front_depth : city_depth::walker) << c.name << " owned=" << owned;
        if (owned) {
          EXPECT_LT(w->depth, b.depth) << "drawn over the building";
        }
      } else {
        // Owning the building must leave the other streets' walkers at the common depth.
        EXPECT_EQ(w->depth, city_depth::walker);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkerLayers,
                         ::testing::Values(LayerCase{"bahnhof", 2, 5, -53}, LayerCase{"friseur", 3, 8, -55}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WalkerLooks, EveryKindHasItsPartsAndIdleImageInTheManifest) {
  // Reads the real asset folder without starting a city, so a sprite missing from the manifest
  // shows up here by name.
  const SpriteManifest m = SpriteManifest::load(FolderData(WT_ASSET_DIR));
  for (int k = 0; k < walker_kind_count; ++k) {
    const walker_look& look = look_of(static_cast<walker_kind>(k));
    // Must stop the test on failure, since the lines below follow this pointer.
    ASSERT_TRUE(look.skeleton);
    EXPECT_NE(m.find(look.idle_sprite), nullptr) << look.idle_sprite;
    for (const SkeletonPart& p : look.skeleton->parts) EXPECT_NE(m.find(p.sprite), nullptr) << p.sprite;
    for (const std::string& a : look.walks) EXPECT_NE(look.skeleton->animation(a), nullptr) << a;
    // Coins start at the figure's top, walking or standing: the two images agree on it.
    EXPECT_NEAR(m.find(look.idle_sprite)->origin_y, look.top, 20) << walker_kind_name(static_cast<walker_kind>(k));
  }
  EXPECT_EQ(look_of(walker_kind::chipmunk).walks.size(), 2u) << "the chipmunk has two gaits";
  EXPECT_NE(m.find("walker_coin"), nullptr);
}

}  // namespace
}  // namespace wt::test
