// The atomic writer: the order of its system calls, leftovers of a crash, and failures that
// must leave the old file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/files.h"
#include "platform/headless/folder_data.h"
#include "support/test_dir.h"

namespace wt {
namespace {

namespace fs = std::filesystem;

// The real calls, with a journal of what was called on what, and optionally one failing call
// or writes cut short (as a full pipe or a signal can cut them).
struct RecordedCalls : FileSystemCalls {
  std::vector<std::string> journal;
  std::string fail;  // a journal entry, e.g. "fsync temporary": that call fails with EIO
  std::size_t max_write = static_cast<std::size_t>(-1);
  std::map<int, std::string> names;

  static std::string name_of(const fs::path& p) {
    if (p.extension() == ".tmp") return "temporary";
    std::error_code ec;
    if (fs::is_directory(p, ec)) return "folder";
    return p.filename().string();
  }
  bool failing(const std::string& entry) {
    journal.push_back(entry);
    if (entry != fail) return false;
    errno = EIO;
    return true;
  }
  int open(const fs::path& path, int flags, unsigned mode) override {
    if (failing("open " + name_of(path))) return -1;
    const int fd = FileSystemCalls::open(path, flags, mode);
    names[fd] = name_of(path);
    return fd;
  }
  long write(int fd, const char* data, std::size_t size) override {
    if (failing("write " + names[fd])) return -1;
    return FileSystemCalls::write(fd, data, std::min(size, max_write));
  }
  int fsync(int fd) override {
    if (failing("fsync " + names[fd])) return -1;
    return FileSystemCalls::fsync(fd);
  }
  int close(int fd) override {
    const bool fails = failing("close " + names[fd]);
    const int rc = FileSystemCalls::close(fd);  // the descriptor is gone either way
    return fails ? -1 : rc;
  }
  int rename(const fs::path& from, const fs::path& to) override {
    if (failing("rename " + name_of(from) + " to " + name_of(to))) return -1;
    return FileSystemCalls::rename(from, to);
  }
  int unlink(const fs::path& path) override {
    if (failing("unlink " + name_of(path))) return -1;
    return FileSystemCalls::unlink(path);
  }
};

struct AtomicWrite : ::testing::Test {
  fs::path dir = test::fresh_test_dir("wt_atomic");
  fs::path file = dir / "save.ini";
  fs::path temporary = dir / "save.ini.tmp";
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

TEST_F(AtomicWrite, DataReachesTheDiskBeforeTheRenameAndTheFolderAfterIt) {
  ASSERT_TRUE(write_file_atomic(file, "old"));
  RecordedCalls calls;
  calls.max_write = 4;  // ten bytes in three writes: the writer must carry on after a short one
  ASSERT_TRUE(write_file_atomic(file, "0123456789", calls));
  const std::vector<std::string> expected = {"open temporary",
                                             "write temporary",
                                             "write temporary",
                                             "write temporary",
                                             "fsync temporary",
                                             "close temporary",
                                             "rename temporary to save.ini",
                                             "open folder",
                                             "fsync folder",
                                             "close folder"};
  EXPECT_EQ(calls.journal, expected);
  EXPECT_EQ(read_file(file).value(), "0123456789");
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(AtomicWrite, AGroupUnderItsJournalSyncsTheFolderOnceAfterAllItsFilesAndBeforeTheJournalGoes) {
  // Every sync of the folder stalls a frame on a busy disk: the journal's rename is made durable
  // (the action has happened), then the files' renames all at once, before the journal goes.
  const FolderData shipped(dir);
  Files files(shipped, dir, StoreKey{});
  RecordedCalls calls;
  files.set_calls(&calls);
  ASSERT_TRUE(files.commit("test", {{dir / "a.ini", "one"}, {dir / "b.ini", "two"}}));
  const auto& j = calls.journal;
  auto first = [&](const std::string& e) { return std::find(j.begin(), j.end(), e) - j.begin(); };
  auto last = [&](const std::string& e) { return j.rend() - std::find(j.rbegin(), j.rend(), e) - 1; };
  EXPECT_EQ(std::count(j.begin(), j.end(), "fsync folder"), 2);
  EXPECT_LT(first("rename temporary to save.journal"), first("fsync folder"));
  EXPECT_LT(first("fsync folder"), first("rename temporary to a.ini"));
  EXPECT_LT(last("rename temporary to b.ini.bak"), last("fsync folder"));
  EXPECT_LT(last("fsync folder"), first("unlink save.journal"));
  EXPECT_EQ(std::count(j.begin(), j.end(), "fsync temporary"), 5) << "each file's data before its rename";
  for (const auto& [name, content] : {std::pair{"a.ini", "one"}, {"a.ini.bak", "one"}, {"b.ini", "two"}})
    EXPECT_EQ(read_file(dir / name).value_or(""), content) << name;
  EXPECT_FALSE(fs::exists(dir / "save.journal"));
}

TEST_F(AtomicWrite, ALongerLeftoverTemporaryLeavesNoTail) {
  // What a crash in the middle of an earlier, longer save leaves beside the file.
  ASSERT_TRUE(write_file_atomic(file, "old"));
  std::ofstream(temporary, std::ios::binary) << std::string(4096, '#') << "tail of an older save";
  ASSERT_GT(fs::file_size(temporary), 4096u);
  ASSERT_TRUE(write_file_atomic(file, "[Player]\nWheelMoney=\"300\"\n"));
  EXPECT_EQ(read_file(file).value(), "[Player]\nWheelMoney=\"300\"\n");
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(AtomicWrite, AFailedStepReportsFailureAndKeepsTheOldFile) {
  for (const char* step :
       {"open temporary", "write temporary", "fsync temporary", "close temporary", "rename temporary to save.ini"}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(write_file_atomic(file, "old content"));
    RecordedCalls calls;
    calls.fail = step;
    EXPECT_FALSE(write_file_atomic(file, "new", calls));
    EXPECT_NE(std::find(calls.journal.begin(), calls.journal.end(), step), calls.journal.end())
        << "the step was reached";
    EXPECT_EQ(read_file(file).value(), "old content");
    EXPECT_FALSE(fs::exists(temporary)) << "no half-written temporary is left behind";
  }
}

TEST_F(AtomicWrite, RealFailuresOnDiskKeepTheOldFile) {
  // Both hold for root too, which a read-only folder would not.
  ASSERT_TRUE(write_file_atomic(file, "old content"));
  fs::create_directory(temporary);  // a folder where the temporary must go
  EXPECT_FALSE(write_file_atomic(file, "new"));
  EXPECT_EQ(read_file(file).value(), "old content");
  fs::remove(temporary);

  // A folder that cannot exist: its parent is a regular file.
  EXPECT_FALSE(write_file_atomic(file / "inner" / "save.ini", "new"));
  EXPECT_EQ(read_file(file).value(), "old content");
}

}  // namespace
}  // namespace wt
