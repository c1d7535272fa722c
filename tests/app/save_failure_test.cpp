// A save folder that refuses writes: the game runs on, tells the player once over the city,
// keeps the unwritten files in memory, writes them once the folder takes writes again, and the
// next start finds the progress.
#include <gtest/gtest.h>

#include "platform/headless/folder_data.h"
#include "app/save_failure_notice.h"
#include "city/buy_button.h"
#include "city/building.h"
#include "city/detail_panel.h"
#include "core/texts.h"
#include "shipped_game_fixture.h"

namespace wt {
namespace {

namespace fs = std::filesystem;

// Every write of the atomic writer goes through "<file>.tmp"; a folder in its place makes the
// write fail as a read-only folder would, also for a test that runs as root.
void block_writes(const fs::path& save) {
  for (const auto& e : fs::directory_iterator(save))
    if (e.is_regular_file()) fs::create_directory(e.path().string() + ".tmp");
}
void unblock_writes(const fs::path& save) {
  for (const auto& e : fs::directory_iterator(save))
    if (e.is_directory() && e.path().extension() == ".tmp") fs::remove(e.path());
}

int notice_frames(test::Run& run, int frames) {
  int shown = 0;
  const std::string line = text_for(run.game->state, "savefail1");
  for (int i = 0; i < frames; ++i) {
    run.frames(1);
    if (run.platform->recorder.has_text(line)) ++shown;
  }
  return shown;
}

TEST(SaveFailure, UpgradeInAReadOnlyFolderIsToldOnceRetriedAndKept) {
  test::TempDir save;
  auto in = [&](HeadlessOptions& o) { o.save_dir = save.path; };
  {
    test::Run first(in);
    first.frames(10);
  }  // a first start writes the save
  block_writes(save.path);

  test::Run run(in);
  run.frames(3);
  run.pass_start_screen();
  Game& g = *run.game;
  ASSERT_EQ(g.screen(), Screen::city);
  EXPECT_EQ(notice_frames(run, 30), 0) << "nothing failed yet";
  g.state.building_money = 5000;
  building* zoo = g.room.get<building>(g.state.city_buildings.at(0));
  ASSERT_NE(zoo, nullptr);
  run.platform->tap(run.platform->polls() + 1, zoo->centre_x(), zoo->centre_y());
  run.frames(70);
  buy_button* upgrade = g.room.find<buy_button>();
  ASSERT_NE(upgrade, nullptr);
  run.platform->tap(run.platform->polls() + 1, upgrade->x, upgrade->y);
  run.frames(3);
  EXPECT_EQ(zoo->level, 2) << "the upgrade works in memory";
  EXPECT_GT(g.files.unsaved_count(), 0u);

  const int shown = notice_frames(run, 400);
  EXPECT_GT(shown, 200) << "a notice the player can read";
  EXPECT_LT(shown, 400) << "and a short one";
  const auto failed = g.files.failed_writes();
  // A second failing upgrade later in the run is not told again, but written again and again.
  run.platform->tap(run.platform->polls() + 1, upgrade->x, upgrade->y);
  EXPECT_EQ(notice_frames(run, 400), 0);
  EXPECT_EQ(zoo->level, 3);
  EXPECT_GT(g.files.failed_writes(), failed + 2) << "the writes are retried";

  // The folder takes writes again: within a retry everything lands, and the next start sees it.
  unblock_writes(save.path);
  run.frames(save_failure_notice::retry_frames + 2);
  EXPECT_EQ(g.files.unsaved_count(), 0u);
  const double money = g.state.building_money;
  run.game.reset();

  test::Run next(in);
  next.frames(3);
  building* again = next.game->room.get<building>(next.game->state.city_buildings.at(0));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->level, 3);
  EXPECT_DOUBLE_EQ(next.game->state.building_money, money);
}

TEST(SaveFailure, KeptFilesAreReadBackSoAnUpdateNeverBuildsOnTheStaleOne) {
  test::TempDir dir;
  const FolderData shipped({}, dir.path);
  Files files(shipped, dir.path, StoreKey{});
  const fs::path ini = dir.path / "p.ini";
  IniFile a;
  a.set("S", "level", "1");
  ASSERT_TRUE(files.store_ini(ini, a));
  fs::create_directory(ini.string() + ".tmp");
  // Two updates of different keys while writes fail: the second builds on the first.
  IniFile b = *files.load_ini(ini);
  b.set("S", "level", "2");
  EXPECT_FALSE(files.store_ini(ini, b));
  IniFile c = *files.load_ini(ini);
  c.set("S", "money", "70");
  EXPECT_FALSE(files.store_ini(ini, c));
  EXPECT_TRUE(files.has_file(dir.path / "p.ini"));
  EXPECT_EQ(files.retry_unsaved(), 1u);
  fs::remove(ini.string() + ".tmp");
  EXPECT_EQ(files.retry_unsaved(), 0u);
  const auto on_disk = Files::read_ini(ini);
  ASSERT_TRUE(on_disk);
  EXPECT_EQ(on_disk->get("S", "level"), "2");
  EXPECT_EQ(on_disk->get("S", "money"), "70");
}

}  // namespace
}  // namespace wt
