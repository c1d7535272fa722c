#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wt {

class ShippedData;

// The system calls the atomic writer makes, behind one seam so that a test can record their
// order or make one of them fail. The defaults are the POSIX calls of the same names; the
// writer chooses every flag and the order, the seam only carries them out.
class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  virtual int open(const std::filesystem::path& path, int flags, unsigned mode);
  virtual long write(int fd, const char* data, std::size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual int unlink(const std::filesystem::path& path);
};

// Writes the whole file to a temporary beside it (truncating a leftover one), flushes it to
// disk, renames it over the old one and flushes the folder, so a crash or a power cut leaves
// either the old or the new file. Returns false on any failure, with the old file untouched.
bool write_file_atomic(const std::filesystem::path& path, std::string_view content);
bool write_file_atomic(const std::filesystem::path& path, std::string_view content, FileSystemCalls& calls);
// The same, leaving the rename's durability to one later sync of the folder (`sync_folder`),
// for files written in a group that a durable journal already stands for.
bool write_file_atomic(const std::filesystem::path& path, std::string_view content, FileSystemCalls& calls,
                       bool sync_folder);
// Makes the renames done in `dir` durable.
void sync_folder(const std::filesystem::path& dir, FileSystemCalls& calls);
// The whole file, when it is a regular file (links followed) of at most general_read_limit
// bytes; nullopt for anything else.
std::optional<std::string> read_file(const std::filesystem::path& path);
inline constexpr std::size_t general_read_limit = 64u << 20;

// How a read of a stored file went. `refused`: something is there, but not a regular file
// (a folder, a device, a pipe, a link to nowhere) or larger than the bound; it is never read.
// `unreadable`: a regular file that cannot be read (permissions, an I/O error).
enum class ReadOutcome { ok, missing, unreadable, refused };
struct FileRead {
  ReadOutcome outcome = ReadOutcome::missing;
  std::string bytes;
};
// Reads at most `limit` bytes; never blocks on a pipe and never reads past the bound.
FileRead read_regular_file(const std::filesystem::path& path, std::size_t limit);
FileRead read_regular_file(const std::filesystem::path& path, std::size_t limit, FileSystemCalls& calls);
std::string_view read_outcome_name(ReadOutcome o);

// True when the text is an INI file as the writer leaves it: only text (UTF-8, no control
// characters but tabs and line ends), ending with a line end, every line blank, a comment,
// "[section]" or key=value with a value that is either quoted whole or not empty. A file cut
// short fails this at every length but the last blank line's.
bool whole_ini_text(std::string_view text);

// The journal of one commit: the action's name and the whole new content of every file it
// changes, closed by a digest of all of it. A journal that fails to parse gives nullopt.
struct Journal {
  std::string action;
  std::vector<std::pair<std::string, std::string>> files;  // file name in the folder, content
};
std::string encode_journal(const Journal& journal);
std::optional<Journal> parse_journal(std::string_view bytes);
// Lines without their line ends; nullopt when the file cannot be read.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& path);

// Sections of key=value pairs, in file order. Values are kept as text; a value written in
// double quotes is read without them.
class IniFile {
 public:
  static IniFile parse(std::string_view text);
  std::string serialize() const;

  bool has_section(std::string_view section) const;
  bool has(std::string_view section, std::string_view key) const;
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  std::string get_string(std::string_view section, std::string_view key, std::string_view def) const;
  // The value as a number; `def` when missing or not a number.
  double get_real(std::string_view section, std::string_view key, double def) const;
  void set(std::string_view section, std::string_view key, std::string_view value);
  void set_real(std::string_view section, std::string_view key, double value);
  bool remove(std::string_view section, std::string_view key);

  using Entries = std::vector<std::pair<std::string, std::string>>;
  const std::vector<std::pair<std::string, Entries>>& sections() const { return sections_; }

 private:
  Entries* find_section(std::string_view section);
  const Entries* find_section(std::string_view section) const;
  std::vector<std::pair<std::string, Entries>> sections_;
};

using StoreKey = std::array<std::uint8_t, 32>;
// A 64-digit hexadecimal key; false when the text is not one.
bool parse_store_key(std::string_view hex, StoreKey& out);

// Authenticated encryption of a JSON map: "WTM1", a 24-byte nonce, then the sealed text.
std::string seal_map(const nlohmann::json& map, const StoreKey& key);
// The map, or nullopt when the bytes are not a sealed map under this key or not a JSON object.
std::optional<nlohmann::json> open_map(std::string_view bytes, const StoreKey& key);

// The game's files: the shipped data, read only and only through the platform, and the
// player's save folder, where everything the game writes lies.
class Files {
 public:
  Files(const ShippedData& shipped, std::filesystem::path save_dir, StoreKey key);
  const ShippedData& shipped() const { return *shipped_; }
  // A file of the shipped data folder ("data/<name>" in the bundle), parsed as INI.
  std::optional<IniFile> read_data_ini(std::string_view name) const;
  std::filesystem::path save(std::string_view name) const { return save_dir_ / name; }
  const std::filesystem::path& save_dir() const { return save_dir_; }

  // A regular file is at p.
  static bool exists(const std::filesystem::path& p);
  // Anything is at p, a link to nowhere included: only what is not there at all is missing.
  static bool present(const std::filesystem::path& p);
  static bool remove(const std::filesystem::path& p);
  static std::optional<IniFile> read_ini(const std::filesystem::path& p);
  static bool write_ini(const std::filesystem::path& p, const IniFile& ini);
  std::optional<nlohmann::json> read_map(const std::filesystem::path& p) const;
  bool write_map(const std::filesystem::path& p, const nlohmann::json& map) const;
  // The bytes write_map would write, for a commit of several files.
  std::string sealed(const nlohmann::json& map) const { return seal_map(map, key_); }

  // The player's files. A write that fails is kept in memory and tried again by
  // retry_unsaved(); until it lands, reading that file gives what was meant to be written, so
  // an update of some keys never builds on the stale file and loses an earlier change.
  std::optional<IniFile> load_ini(const std::filesystem::path& p) const;
  bool store_ini(const std::filesystem::path& p, const IniFile& ini);

  // Everything one action changes becomes durable together or not at all: a journal holding
  // the action and every new file is written first, then each file and its last good copy
  // ("<name>.bak"), then the journal is removed. A start that finds a journal applies it again
  // (the Files constructor does). Held in memory while a write fails or a file of the folder
  // cannot be read; kept writes of earlier actions join the next commit.
  struct FileWrite {
    std::filesystem::path path;
    std::string content;
  };
  bool commit(std::string_view action, std::vector<FileWrite> writes) const;

  // Reads a player's file of at most `limit` bytes. What the game meant to write comes first.
  // A file that is refused or that `whole` rejects is damaged: it is set aside as
  // "<name>.bad" and its last good copy put back and returned (`restored`); without a good
  // copy the outcome is `refused` with the damaged bytes, if any. A file that exists but
  // cannot be read is never written over: every write waits while it stays so, and its last
  // good copy (if whole) is returned with the outcome `unreadable`.
  struct PlayerRead {
    ReadOutcome outcome = ReadOutcome::missing;
    std::string bytes;
    bool restored = false;
  };
  using WholeCheck = std::function<bool(std::string_view)>;
  PlayerRead read_player_file(const std::filesystem::path& p, std::size_t limit, const WholeCheck& whole) const;
  // A sealed map of the save folder read through read_player_file; `whole` may ask more of
  // the opened map (a key its writer always writes).
  std::optional<nlohmann::json> read_player_map(const std::filesystem::path& p, std::size_t limit,
                                                const std::function<bool(const nlohmann::json&)>& whole) const;

  // At a load of the game's state: an unreadable file that reads again with other content than
  // the game went on from wins over what was made in memory meanwhile, whose kept writes are
  // dropped (they were built on values the file does not hold). Between loads such a file
  // stays untouched, since the state in memory would be written over it.
  void recheck_unreadable_at_load() const { probe_unreadable(/*at_load=*/true); }
  // Writes every kept file again (after looking whether an unreadable file reads again as the
  // game left it); returns how many are still kept.
  std::size_t retry_unsaved();
  std::size_t unsaved_count() const { return pending_.size(); }
  // Files of the folder that exist but cannot be read, so that nothing is written.
  std::size_t unreadable_count() const { return blocked_.size(); }
  // Saving waits: a write failed or a file cannot be read.
  bool saving_held() const { return !pending_.empty() || !blocked_.empty(); }
  // Damaged files set aside since the start, and how many of them had a good copy put back.
  std::uint64_t damaged_files() const { return damaged_; }
  std::uint64_t restored_files() const { return restored_; }
  // A player's file is there when anything is at its path or it waits in memory to be written.
  bool has_file(const std::filesystem::path& p) const { return pending_.contains(p) || present(p); }
  // Writes that failed since the start, retries included.
  std::uint64_t failed_writes() const { return failed_writes_; }
  // What the storage did on its own (a journal applied, a file set aside), for the log.
  std::vector<std::string> take_notes() const { return std::exchange(notes_, {}); }
  // The system calls of every write (and the opening of every read of the folder); a test
  // makes one of them fail or end the process.
  void set_calls(FileSystemCalls* calls) { calls_ = calls ? calls : &system_calls_; }

  static constexpr std::string_view journal_name = "save.journal";
  static constexpr std::string_view good_copy_suffix = ".bak";
  static constexpr std::string_view damaged_suffix = ".bad";
  // A journal holds a few small files; the largest commit is a theme store.
  static constexpr std::size_t journal_limit = 4u << 20;

 private:
  bool write_tracked(const std::filesystem::path& p, std::string content) const;
  bool flush() const;
  bool write_group() const;
  void recover();
  void set_aside(const std::filesystem::path& p) const;
  std::optional<std::string> good_copy(const std::filesystem::path& p, std::size_t limit,
                                       const WholeCheck& whole) const;
  void probe_unreadable(bool at_load) const;

  const ShippedData* shipped_;
  std::filesystem::path save_dir_;
  StoreKey key_;
  FileSystemCalls system_calls_;
  FileSystemCalls* calls_ = &system_calls_;
  // Kept across const writers: the map writer is const to its callers, the cache is not state
  // of the game but of the disk.
  mutable std::map<std::filesystem::path, std::string> pending_;
  mutable std::string pending_action_;
  // Files that exist but could not be read, with the content the game went on from (the last
  // good copy), if any. Nothing is written while one is here.
  struct Unreadable {
    std::optional<std::string> base;
    std::size_t limit = 0;
    WholeCheck whole;
  };
  mutable std::map<std::filesystem::path, Unreadable> blocked_;
  mutable std::uint64_t failed_writes_ = 0;
  mutable std::uint64_t damaged_ = 0;
  mutable std::uint64_t restored_ = 0;
  mutable std::vector<std::string> notes_;
};

}  // namespace wt
