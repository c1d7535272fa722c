// Every kind of action the player's progress goes through, killed (or failed) at each system
// call of its save, then started again: the next start finds the whole action or none of it.
// Never a payout paid twice, a building without its price, or a change lost after its commit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "ads/reward_check.h"
#include "ads/video_button.h"
#include "ads/wheel_money_offer.h"
#include "city/building.h"
#include "city/buy_button.h"
#include "city/payout_marker.h"
#include "city/wheel_button.h"
#include "round/round_end.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "storage_fixture.h"
#include "words/word_select.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

// The calls of the save's writes, numbered; the one numbered `kill_at` ends the process before
// it runs (SIGKILL, as the system would), the one numbered `fail_at` fails with EIO. Opening a
// file to read it is not counted.
struct BoundaryCalls : FileSystemCalls {
  int kill_at = -1, fail_at = -1, count = 0;
  std::vector<std::string> names;
  std::map<int, std::string> open_names;

  static std::string label(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec) ? "folder" : p.filename().string();
  }
  bool step(std::string what) {
    ++count;
    names.push_back(std::move(what));
    if (count == kill_at) raise(SIGKILL);
    if (count != fail_at) return false;
    errno = EIO;
    return true;
  }
  int open(const fs::path& path, int flags, unsigned mode) override {
    if ((flags & (O_WRONLY | O_RDWR)) == 0 && (flags & O_DIRECTORY) == 0)
      return FileSystemCalls::open(path, flags, mode);
    if (step("open " + label(path))) return -1;
    const int fd = FileSystemCalls::open(path, flags, mode);
    open_names[fd] = label(path);
    return fd;
  }
  long write(int fd, const char* data, std::size_t size) override {
    return step("write " + open_names[fd]) ? -1 : FileSystemCalls::write(fd, data, size);
  }
  int fsync(int fd) override { return step("fsync " + open_names[fd]) ? -1 : FileSystemCalls::fsync(fd); }
  int close(int fd) override {
    if (!open_names.contains(fd)) return FileSystemCalls::close(fd);
    const bool fails = step("close " + open_names[fd]);
    const int rc = FileSystemCalls::close(fd);
    return fails ? -1 : rc;
  }
  int rename(const fs::path& from, const fs::path& to) override {
    return step("rename " + label(from) + " to " + label(to)) ? -1 : FileSystemCalls::rename(from, to);
  }
  int unlink(const fs::path& path) override {
    return step("unlink " + label(path)) ? -1 : FileSystemCalls::unlink(path);
  }
};

void copy_folder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) fs::copy(e.path(), to / e.path().filename());
}

// What a start finds of the player's progress: the loaded values, the stored stamps and the
// Zoo's no-repeat list, as one text to compare.
std::string progress_found(const fs::path& save, std::string& log) {
  HeadlessOptions o;
  o.data_dir = default_asset_dir() / "data";
  o.art_dir = default_asset_dir() / "art";
  o.save_dir = save;
  HeadlessPlatform p(o);
  Game g(p, load_settings(default_asset_dir() / "settings.ini"));
  game_settings& s = g.room.create<game_settings>(0, 0);
  set_new_player_values(g.state);
  const bool first_start = !Files::present(save / "player_data.ini");
  load_or_create_save(g);
  load_no_repeat_lists(g);
  std::ostringstream out;
  const GameState& st = g.state;
  out << (first_start ? "first start; " : "") << "building money " << st.building_money << ", wheel money "
      << st.wheel_money << ", wheel level " << st.wheel_level << ", charges " << st.charges << ", rounds "
      << st.played_rounds << ", buildings";
  for (int i = 0; i < 12; ++i)
    out << " " << st.saved_buildings.at(building_flag_key(i)) << "/" << st.saved_buildings.at(building_level_key(i));
  const auto stamps = Files::read_ini(save / "build_data.ini");
  out << ", stamps";
  for (int i = 0; i < 12; ++i) out << " " << (stamps ? stamps->get_string("Buildings", std::to_string(i), "-") : "-");
  out << ", zoo words " << s.no_repeat_list(0).size();
  for (const auto& line : p.log_lines)
    if (line.find("reset") != std::string::npos || line.find("damaged") != std::string::npos) log += line + "\n";
  return out.str();
}

struct ActionKind {
  const char* name;
  // Brings the game to the moment of the action (in this process, before the snapshot).
  std::function<void(Game&, HeadlessPlatform&)> prepare;
  // The action, as the game takes it.
  std::function<void(Game&)> act;
  // On an empty folder and a game that has not entered the city, instead of a player's city.
  bool first_start = false;
};

struct BoundaryKills : StorageFixture {
  std::unique_ptr<HeadlessPlatform> city_platform;
  std::unique_ptr<Game> city;

  void enter_city(bool first_start) {
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save;
    city_platform = std::make_unique<HeadlessPlatform>(o);
    if (!first_start) {
      city = run_to_city(*city_platform);
      return;
    }
    // The city's entry up to its load step, as on a new device.
    city = std::make_unique<Game>(*city_platform, load_settings(default_asset_dir() / "settings.ini"));
    city->room.create<game_settings>(0, 0);
    set_new_player_values(city->state);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) city->frame();
  }
  // Taps a building and waits for its detail panel's button.
  buy_button* open_panel(int type) {
    building* b = city->room.get<building>(city->state.city_buildings.at(static_cast<std::size_t>(type)));
    if (!b) return nullptr;
    city_platform->tap(city_platform->polls() + 1, b->centre_x(), b->centre_y());
    frames(70);
    return city->room.find<buy_button>();
  }

  // Runs the action in a child that is killed at call k (or fails call k and then ends, or
  // fails it and writes again); returns what the next start finds.
  enum class Ending { killed, failed_then_ended, failed_then_retried };
  std::string run_child(const ActionKind& kind, const fs::path& snapshot, int k, Ending ending, std::string& log,
                        std::vector<std::string>* names = nullptr) {
    copy_folder(snapshot, save);
    const fs::path names_file = save.parent_path() / (save.filename().string() + "_calls");
    const pid_t child = fork();
    if (child == 0) {
      BoundaryCalls calls;
      (ending == Ending::killed ? calls.kill_at : calls.fail_at) = k;
      city->files.set_calls(&calls);
      kind.act(*city);
      if (ending == Ending::failed_then_retried) {
        calls.fail_at = -1;
        city->files.retry_unsaved();
      }
      if (names) {
        std::ofstream out(names_file);
        for (const auto& n : calls.names) out << n << "\n";
      }
      std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (names) {
      std::ifstream in(names_file);
      for (std::string line; std::getline(in, line);) names->push_back(line);
      fs::remove(names_file);
    }
    return progress_found(save, log);
  }
};

TEST_F(BoundaryKills, EveryActionIsFoundWholeOrNotAtAllAfterAKillAtEveryCallOfItsSave) {
  const std::vector<ActionKind> kinds{
      {"payout collected",
       [](Game& g, HeadlessPlatform& p) {
         // The Zoo's stamp three minutes old: its marker waits two frames after the entry.
         p.set_datetime(p.local_datetime() - 180.0 / 86400);
         save_payout_stamp(g, 0);
         p.set_datetime(p.local_datetime() + 180.0 / 86400);
         g.goto_screen(Screen::city);
         for (int i = 0; i < 8; ++i) g.frame();
       },
       [](Game& g) { collect_payout(*g.room.find<payout_marker>()); }},
      {"building bought", [](Game& g, HeadlessPlatform&) { g.state.building_money = 5000; },
       [](Game& g) { buy_building(*g.room.find<buy_button>()); }},
      {"building upgraded", [](Game& g, HeadlessPlatform&) { g.state.building_money = 5000; },
       [](Game& g) { upgrade_building(*g.room.find<buy_button>()); }},
      {"wheel money video reward", nullptr,
       [](Game& g) { g.room.find<wheel_money_offer>()->rewarded(wheel_money_currency, 250); }},
      {"building money video reward", nullptr,
       [](Game& g) { g.room.create<video_button>(0, 0, video_offer::building_money).rewarded(400); }},
      {"charges video reward", nullptr,
       [](Game& g) { g.room.create<video_button>(0, 0, video_offer::charges).rewarded(3); }},
      {"word drawn", [](Game& g, HeadlessPlatform&) { pick_round_word(g); }, [](Game& g) { pick_round_word(g); }},
      {"first start", nullptr, [](Game& g) { load_or_create_save(g); }, /*first_start=*/true},
      {"round won: paid at the verdict",
       [](Game& g, HeadlessPlatform& p) {
         const wheel_button* button = g.room.find<wheel_button>();
         p.tap(p.polls() + 1, button->x, button->y);
         for (int i = 0; i < 5; ++i) g.frame();
         g.state.round_money = 1200;
         g.state.moves_left = 3;
       },
       [](Game& g) { answer_judged(g, true); }},
  };

  std::printf("action | calls | what the next start finds after a kill before call k, or after call k failed\n");
  for (const ActionKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // A player with some progress, in the city, at the moment of the action.
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    enter_city(kind.first_start);
    if (!kind.first_start) {
      ASSERT_EQ(city->screen(), Screen::city);
      city->state.building_money = 1985;
      ASSERT_TRUE(save_player(*city));
    }
    if (kind.prepare) kind.prepare(*city, *city_platform);
    const std::string name = kind.name;
    if (name == "building bought") {
      ASSERT_NE(open_panel(3), nullptr);
    } else if (name == "building upgraded") {
      ASSERT_NE(open_panel(0), nullptr);
    } else if (name == "payout collected") {
      ASSERT_NE(city->room.find<payout_marker>(), nullptr);
    }
    const fs::path snapshot = save.parent_path() / (save.filename().string() + "_snapshot");
    copy_folder(save, snapshot);

    std::string log;
    // What a start finds untouched (a start may write: it runs on a copy).
    const std::string before = progress_found(save, log);
    std::vector<std::string> names;
    const std::string after = run_child(kind, snapshot, -1, Ending::killed, log, &names);
    ASSERT_NE(before, after) << "the action changes the progress";
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(log, "") << "no start resets or finds a damaged file";

    // A kill before each call, and after the last one.
    std::string table, failed_table;
    std::string last, last_failed;
    int changed_at = 0;
    for (int k = 1; k <= static_cast<int>(names.size()) + 1; ++k) {
      const std::string found = run_child(kind, snapshot, k, Ending::killed, log);
      const std::string outcome = found == before ? "before" : found == after ? "after" : "MIXED: " + found;
      EXPECT_TRUE(found == before || found == after)
          << "killed before call " << k << " (" << (k <= static_cast<int>(names.size()) ? names[k - 1] : "the end")
          << "):\n  before " << before << "\n  after  " << after << "\n  found  " << found;
      if (outcome != last) {
        if (outcome == "after" && !changed_at) changed_at = k;
        const std::string call = k <= static_cast<int>(names.size()) ? names[k - 1] : std::string("the end");
        table.append(" ").append(std::to_string(k)).append(" (").append(call).append(") -> ").append(outcome);
        last = outcome;
      }
      // A failed call instead: the action is kept whole or not at all, and a later write
      // lands it all.
      if (k <= static_cast<int>(names.size())) {
        const std::string ended = run_child(kind, snapshot, k, Ending::failed_then_ended, log);
        EXPECT_TRUE(ended == before || ended == after) << "call " << k << " (" << names[k - 1] << ") failed: " << ended;
        const std::string failed_outcome = ended == before ? "before" : ended == after ? "after" : "MIXED";
        if (failed_outcome != last_failed) {
          failed_table.append(" ")
              .append(std::to_string(k))
              .append(" (")
              .append(names[k - 1])
              .append(") -> ")
              .append(failed_outcome);
          last_failed = failed_outcome;
        }
        EXPECT_EQ(run_child(kind, snapshot, k, Ending::failed_then_retried, log), after)
            << "call " << k << " (" << names[k - 1] << ") failed, then written again";
      }
    }
    EXPECT_EQ(log, "") << "no start resets or finds a damaged file";
    EXPECT_GT(changed_at, 1) << "a kill before the first call finds nothing of the action";
    std::printf("%s | %zu | killed:%s | failed, then ended:%s\n", kind.name, names.size(), table.c_str(),
                failed_table.c_str());
    city.reset();
    city_platform.reset();
    std::filesystem::remove_all(snapshot);
  }
}

}  // namespace
}  // namespace wt::test
