#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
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
};

// Writes the whole file to a temporary beside it (truncating a leftover one), flushes it to
// disk, renames it over the old one and flushes the folder, so a crash or a power cut leaves
// either the old or the new file. Returns false on any failure, with the old file untouched.
bool write_file_atomic(const std::filesystem::path& path, std::string_view content);
bool write_file_atomic(const std::filesystem::path& path, std::string_view content, FileSystemCalls& calls);
std::optional<std::string> read_file(const std::filesystem::path& path);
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

  static bool exists(const std::filesystem::path& p);
  static bool remove(const std::filesystem::path& p);
  static std::optional<IniFile> read_ini(const std::filesystem::path& p);
  static bool write_ini(const std::filesystem::path& p, const IniFile& ini);
  std::optional<nlohmann::json> read_map(const std::filesystem::path& p) const;
  bool write_map(const std::filesystem::path& p, const nlohmann::json& map) const;

  // The player's files. A write that fails is kept in memory and tried again by
  // retry_unsaved(); until it lands, reading that file gives what was meant to be written, so
  // an update of some keys never builds on the stale file and loses an earlier change.
  std::optional<IniFile> load_ini(const std::filesystem::path& p) const;
  bool store_ini(const std::filesystem::path& p, const IniFile& ini);
  // Writes every kept file again; returns how many still cannot be written.
  std::size_t retry_unsaved();
  std::size_t unsaved_count() const { return unsaved_.size(); }
  // A player's file is there when it is on disk or waits in memory to be written.
  bool has_file(const std::filesystem::path& p) const { return unsaved_.contains(p) || exists(p); }
  // Writes that failed since the start, retries included.
  std::uint64_t failed_writes() const { return failed_writes_; }

 private:
  bool write_tracked(const std::filesystem::path& p, std::string content) const;
  std::optional<std::string> read_tracked(const std::filesystem::path& p) const;

  const ShippedData* shipped_;
  std::filesystem::path save_dir_;
  StoreKey key_;
  // Kept across const writers: the map writer is const to its callers, the cache is not state
  // of the game but of the disk.
  mutable std::map<std::filesystem::path, std::string> unsaved_;
  mutable std::uint64_t failed_writes_ = 0;
};

}  // namespace wt
