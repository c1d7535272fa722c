// Saves that are damaged, unreadable or not files at all: nothing is lost, nothing is written
// over a file the game cannot read, and a damaged file is kept aside and replaced by its last
// good copy.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <set>

#include "app/save_failure_notice.h"
#include "core/texts.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "storage_fixture.h"
#include "words/word_select.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

// A player with progress: money, a bought library, an upgraded zoo, spent charges, played rounds.
struct Damaged : StorageFixture {
  std::string good;  // player_data.ini as the game wrote it

  void SetUp() override {
    StorageFixture::SetUp();
    Game& g = start();
    load_or_create_save(g);
    state().building_money = 1985;
    state().wheel_money = 2400;
    state().wheel_level = 3;
    ASSERT_TRUE(SaveAction(g, "progress").player().building_owned(3).building_level(0, 4).commit());
    state().charges = 7;
    ASSERT_TRUE(save_charges(g));
    state().played_rounds = 5;
    ASSERT_TRUE(save_played_rounds(g));
    good = read_file(file("player_data.ini")).value();
  }
  void expect_progress() {
    EXPECT_EQ(state().building_money, 1985);
    EXPECT_EQ(state().wheel_money, 2400);
    EXPECT_EQ(state().wheel_level, 3);
    EXPECT_EQ(state().charges, 7);
    EXPECT_EQ(state().played_rounds, 5);
    EXPECT_EQ(state().saved_buildings["3"], "1");
    EXPECT_EQ(state().saved_buildings["lvl_b1"], "4");
  }
};

TEST_F(Damaged, PlayerDataCutShortAtEveryLengthGetsItsLastGoodCopyBack) {
  int whole_lengths = 0;
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(good.size()) + " bytes");
    const std::string cut = good.substr(0, length);
    ASSERT_TRUE(write_file_atomic(file("player_data.ini"), cut));
    Game& g = start();
    load_or_create_save(g);
    expect_progress();
    EXPECT_FALSE(logged("reset"));
    // Only the last blank line's end can go without losing a key or a value.
    if (whole_save_text(cut)) {
      ++whole_lengths;
      EXPECT_EQ(length, good.size() - 1);
      EXPECT_EQ(g.files.damaged_files(), 0u);
      continue;
    }
    EXPECT_EQ(g.files.damaged_files(), 1u);
    EXPECT_EQ(g.files.restored_files(), 1u);
    EXPECT_TRUE(logged("last good copy restored"));
    EXPECT_EQ(read_file(file("player_data.ini.bad")), cut) << "the damaged file is kept aside";
    EXPECT_EQ(read_file(file("player_data.ini")), good) << "the good copy is back in its place";
    fs::remove(file("player_data.ini.bad"));
  }
  EXPECT_EQ(whole_lengths, 1);
}

// The notice over the city, shown once in a run, and not again once the file is whole.
TEST_F(Damaged, ADamagedSaveIsToldOnceOverTheCity) {
  ASSERT_TRUE(write_file_atomic(file("player_data.ini"), good.substr(0, good.size() / 2)));
  HeadlessOptions o;
  o.data_dir = default_asset_dir() / "data";
  o.art_dir = default_asset_dir() / "art";
  o.save_dir = save;
  const auto shown_frames = [](HeadlessPlatform& p, Game& g, int frames) {
    const std::string line = text_for(g.state, "savebad1"), second = text_for(g.state, "savebad2");
    int shown = 0;
    for (int i = 0; i < frames; ++i) {
      g.frame();
      if (p.recorder.has_text(line) && p.recorder.has_text(second)) ++shown;
    }
    return shown;
  };
  {
    HeadlessPlatform p(o);
    auto g = run_to_city(p);
    EXPECT_EQ(g->state.building_money, 1985);
    const int shown = shown_frames(p, *g, 400);
    EXPECT_GT(shown, 200);
    EXPECT_LT(shown, 400);
    // Damaged again within the run: put back, but not told a second time.
    ASSERT_TRUE(write_file_atomic(file("player_data.ini"), "junk"));
    g->goto_screen(Screen::city);
    EXPECT_EQ(shown_frames(p, *g, 400), 0);
    EXPECT_EQ(g->state.building_money, 1985);
  }
  HeadlessPlatform p(o);
  auto g = run_to_city(p);
  EXPECT_EQ(shown_frames(p, *g, 400), 0) << "the file is whole again";
}

// Opening a file to read it fails with EACCES for the names given, as for a file of another
// owner (the tests may run as root, for whom permissions do not stop a read).
struct UnreadableCalls : FileSystemCalls {
  std::set<std::string> names;
  int open(const fs::path& path, int flags, unsigned mode) override {
    if ((flags & (O_WRONLY | O_RDWR)) == 0 && names.contains(path.filename().string())) {
      errno = EACCES;
      return -1;
    }
    return FileSystemCalls::open(path, flags, mode);
  }
};

TEST_F(Damaged, AnUnreadableSaveIsNeverWrittenOverAndTheGameGoesOnFromItsGoodCopy) {
  UnreadableCalls calls;
  calls.names = {"player_data.ini"};
  Game& g = start();
  g.files.set_calls(&calls);
  load_or_create_save(g);
  EXPECT_TRUE(logged("cannot be read"));
  expect_progress();
  EXPECT_TRUE(g.files.saving_held()) << "the save notice is shown";
  // Progress in memory: kept, not written over the file.
  state().building_money += 100;
  EXPECT_FALSE(save_player(g));
  EXPECT_EQ(g.files.retry_unsaved(), 1u);
  EXPECT_EQ(read_file(file("player_data.ini")), good);
  // The file reads again as the game left it: what was made since continues it and is written.
  calls.names.clear();
  EXPECT_EQ(g.files.retry_unsaved(), 0u);
  EXPECT_FALSE(g.files.saving_held());
  start();
  load_or_create_save(*game);
  EXPECT_EQ(state().building_money, 2085);
}

TEST_F(Damaged, AnUnreadableSaveWithoutACopyPlaysOnInMemoryAndWinsOnceItReadsAgain) {
  UnreadableCalls calls;
  calls.names = {"player_data.ini", "player_data.ini.bak"};
  Game& g = start();
  g.files.set_calls(&calls);
  load_or_create_save(g);
  EXPECT_TRUE(logged("exists but cannot be read; new-player values in memory"));
  EXPECT_FALSE(logged("reset"));
  EXPECT_EQ(state().building_money, 0) << "a new player's values, in memory only";
  EXPECT_EQ(state().saved_buildings["3"], "0");
  state().building_money = 40;
  EXPECT_FALSE(save_player(g));
  calls.names.clear();
  EXPECT_EQ(g.files.retry_unsaved(), 1u) << "the file holds other progress than memory: not written over";
  EXPECT_EQ(read_file(file("player_data.ini")), good);
  // The next load (the next entry of the city) takes the file; memory's new-player play is dropped.
  load_or_create_save(g);
  EXPECT_TRUE(logged("holds other progress"));
  expect_progress();
  EXPECT_FALSE(g.files.saving_held());
  EXPECT_EQ(read_file(file("player_data.ini")), good);
}

TEST_F(Damaged, FilesThatAreNotRegularOrTooLargeAreSetAsideWithoutBeingRead) {
  // A second run of the stores with the sound switches and a drawn word, for their good copies.
  Game& g = start();
  load_or_create_save(g);
  load_sound_switches(g);
  pick_round_word(g);
  const auto words = settings().no_repeat_list(0);
  ASSERT_FALSE(words.empty());
  fs::remove(file("build_data.ini"));
  fs::create_symlink("/dev/urandom", file("build_data.ini"));
  fs::remove(file("player_pay.ini"));
  fs::create_symlink("/dev/zero", file("player_pay.ini"));
  fs::remove(file("played_games.ini"));
  ASSERT_EQ(mkfifo(file("played_games.ini").c_str(), 0644), 0);
  fs::remove(file("sound.ini"));
  fs::create_directory(file("sound.ini"));
  ASSERT_TRUE(write_file_atomic(file("words.ini"), std::string(2u << 20, 'x')));
  fs::remove(file("player_data.ini"));
  fs::create_symlink("nowhere", file("player_data.ini"));

  const auto begin = std::chrono::steady_clock::now();
  Game& next = start();
  load_or_create_save(next);
  load_sound_switches(next);
  settings().no_repeat_list(0).clear();
  load_no_repeat_lists(next);
  const double stamp = read_payout_stamp(next, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_LT(seconds, 1) << "nothing is read from a device or waited for from a pipe";
  expect_progress();
  EXPECT_EQ(settings().no_repeat_list(0), words);
  EXPECT_EQ(datetime_to_string(stamp), "5|3|2016|12|0|0");
  EXPECT_FALSE(logged("reset"));
  EXPECT_TRUE(logged("not a regular file of sane size"));
  EXPECT_EQ(next.files.damaged_files(), 6u);
  EXPECT_EQ(next.files.restored_files(), 6u);
  EXPECT_TRUE(fs::is_symlink(file("build_data.ini.bad"))) << "the link itself is set aside";
  EXPECT_TRUE(fs::is_fifo(file("played_games.ini.bad")));
  EXPECT_TRUE(fs::is_directory(file("sound.ini.bad")));
  for (const char* name :
       {"player_data.ini", "build_data.ini", "player_pay.ini", "played_games.ini", "sound.ini", "words.ini"})
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file(name)))) << name << " is a file again";
}

TEST_F(Damaged, ADrawnWordIsNotOfferedAgainAfterTheGameEndsWithoutAPause) {
  Game& g = start();
  load_or_create_save(g);
  settings().round_building_type = 0;
  const std::string first = pick_round_word(g);
  ASSERT_FALSE(first.empty());
  const auto left = settings().no_repeat_list(0);
  // The game ends here, killed or quit headless: no pause writes the lists.
  start();
  load_no_repeat_lists(*game);
  EXPECT_EQ(settings().no_repeat_list(0), left) << "the theme's new list, minus the drawn word";
  EXPECT_FALSE(left.empty());
}

}  // namespace
}  // namespace wt::test
