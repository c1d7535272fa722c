/*
 * Saves and loads whole files, converting between bytes and either sections of keys or sealed JSON
 * maps. A save becomes text or sealed bytes, then passes through write_tracked to
 * write_file_atomic; a load comes back through read_tracked. Both meet in unsaved_, which holds
 * content whose write failed and is consulted before the disk. The static read_ini and write_ini
 * bypass that store and work on the disk directly.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/shipped_data.h"
#include "engine/text_util.h"

namespace wt {
namespace fs = std::filesystem;

int FileSystemCalls::open(const fs::path& path, int flags, unsigned mode) {
  return ::open(path.c_str(), flags, static_cast<mode_t>(mode));
}
long FileSystemCalls::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int FileSystemCalls::fsync(int fd) { return ::fsync(fd); }
int FileSystemCalls::close(int fd) { return ::close(fd); }
int FileSystemCalls::rename(const fs::path& from, const fs::path& to) { return std::rename(from.c_str(), to.c_str()); }

bool write_file_atomic(const fs::path& path, std::string_view content) {
  FileSystemCalls system;
  return write_file_atomic(path, content, system);
}

bool write_file_atomic(const fs::path& path, std::string_view content, FileSystemCalls& calls) {
  std::error_code ec;
  // The error is not examined here: if the folder is still absent, opening the temporary fails and
  // reports it.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // The temporary lies in the target's own folder, so the rename normally stays within one file
  // system, where it replaces the target in a single step. For "a.ini" it is "a.ini.tmp".
  fs::path tmp = path;
  tmp += ".tmp";
  // O_TRUNC: a crash mid-write leaves a temporary behind, and a longer leftover would
  // otherwise keep its tail after the new content.
  const int fd = calls.open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = content.data();
  std::size_t left = content.size();
  bool ok = true;
  // One call may take only part of the data: if 6 of 10 bytes are accepted, the next turn offers
  // the last 4. An interrupted call is repeated unchanged. Empty content skips the loop and still
  // yields an empty file.
  while (left > 0) {
    const long n = calls.write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename: otherwise a power cut after the rename can
  // leave the new name on an empty or short file.
  if (ok && calls.fsync(fd) != 0) ok = false;
  // Runs after a failed write too, so the descriptor is released on every path; an error reported
  // only at close also prevents the rename.
  if (calls.close(fd) != 0) ok = false;
  if (ok && calls.rename(tmp, path) != 0) ok = false;
  if (!ok) {
    fs::remove(tmp, ec);
    return false;
  }
  // Make the rename itself durable.
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The outcome of this flush does not alter the result, because the new file already stands under
  // its name.
  const int dfd = calls.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dfd >= 0) {
    calls.fsync(dfd);
    calls.close(dfd);
  }
  return true;
}

// An empty file gives an empty string, not nullopt: inserting nothing marks the string stream as
// failed, but the checks look at the input stream. Binary mode keeps line ends as they are.
std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// For example, "a\r\nb\n" gives "a" and "b": the empty piece after the last line end goes first,
// then each trailing carriage return.
std::optional<std::vector<std::string>> read_lines(const fs::path& path) {
  auto text = read_file(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines = string_split(*text, "\n");
  // A final line end does not start another line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

namespace {
// Returns a view into the same text, so it lives no longer than its source. The carriage return is
// dropped at the end only, which makes CRLF files parse like LF ones.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
}  // namespace

// Skips what it cannot use instead of failing: lines before the first section, lines without '='
// and entries with an empty key. Comments count only at the start of a line, so a ';' inside a
// value is kept.
IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  // A UTF-8 byte order mark would otherwise sit before the first '[' and hide that section header.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The section being read, by position, and each section's key positions, so that long
  // files parse in linear time.
  std::size_t current = 0;
  // Position 0 is also a real section, so a separate flag tells whether any header has been seen.
  bool in_section = false;
  // Runs parallel to ini.sections_: both grow together, and index[i] maps the keys of section i to
  // their places in its entries.
  std::vector<std::unordered_map<std::string, std::size_t>> index;
  for (const std::string& raw : string_split(text, "\n")) {
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      if (close == std::string_view::npos) continue;
      const std::string_view name = trim(line.substr(1, close - 1));
      in_section = true;
      current = ini.sections_.size();
      // A header seen before reopens its section, so later keys join the earlier ones.
      for (std::size_t i = 0; i < ini.sections_.size(); ++i)
        if (ini.sections_[i].first == name) current = i;
      if (current == ini.sections_.size()) {
        ini.sections_.emplace_back(std::string(name), Entries{});
        index.emplace_back();
      }
      continue;
    }
    // The first '=' divides the line, so the value may contain more of them: a="x=1" gives key a
    // and value x=1.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || !in_section) continue;
    const std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    // The length test stops a lone quote from counting as both the opening and the closing one.
    // Trimming came earlier, so spaces inside the quotes survive.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (key.empty()) continue;
    // A key given twice keeps its first place and its last value.
    Entries& entries = ini.sections_[current].second;
    // entries.size() is the place a new key is about to take, so it must be read before the
    // append. For a known key the map stays unchanged and gives the old place.
    auto [it, fresh] = index[current].try_emplace(std::string(key), entries.size());
    if (fresh)
      entries.emplace_back(std::string(key), std::string(value));
    else
      entries[it->second].second = std::string(value);
  }
  return ini;
}

// Quoting every value protects its outer spaces from the trimming in parse. Comments are not
// stored, so they are gone after a read and a write.
std::string IniFile::serialize() const {
  std::string out;
  for (const auto& [name, entries] : sections_) {
    out += "[" + name + "]\n";
    for (const auto& [k, v] : entries) out += k + "=\"" + v + "\"\n";
    out += "\n";
  }
  return out;
}

// The pointer goes into sections_, so adding a section may invalidate it.
IniFile::Entries* IniFile::find_section(std::string_view section) {
  for (auto& [name, entries] : sections_)
    if (name == section) return &entries;
  return nullptr;
}
const IniFile::Entries* IniFile::find_section(std::string_view section) const {
  for (const auto& [name, entries] : sections_)
    if (name == section) return &entries;
  return nullptr;
}

bool IniFile::has_section(std::string_view section) const { return find_section(section) != nullptr; }
// A key with an empty value still counts as present.
bool IniFile::has(std::string_view section, std::string_view key) const { return get(section, key).has_value(); }

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  const Entries* e = find_section(section);
  if (!e) return std::nullopt;
  for (const auto& [k, v] : *e)
    if (k == key) return v;
  return std::nullopt;
}

std::string IniFile::get_string(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = get(section, key);
  return v ? *v : std::string(def);
}

double IniFile::get_real(std::string_view section, std::string_view key, double def) const {
  auto v = get(section, key);
  double out = def;
  if (v && parse_number(*v, out)) return out;
  return def;
}

// An existing key keeps its place in the section; a new key, or a new section, goes to the end.
void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  // Quotes and line ends cannot be represented in a value; drop them rather than corrupt the file.
  std::string clean;
  for (char c : value)
    if (c != '"' && c != '\n' && c != '\r') clean += c;
  Entries* e = find_section(section);
  if (!e) {
    sections_.emplace_back(std::string(section), Entries{});
    // Taken after the append, which may have moved the sections.
    e = &sections_.back().second;
  }
  for (auto& [k, v] : *e)
    if (k == key) {
      v = std::move(clean);
      return;
    }
  e->emplace_back(std::string(key), std::move(clean));
}

void IniFile::set_real(std::string_view section, std::string_view key, double value) {
  set(section, key, number_text(value));
}

// The section stays even when its last key goes, so has_section remains true.
bool IniFile::remove(std::string_view section, std::string_view key) {
  Entries* e = find_section(section);
  if (!e) return false;
  for (auto it = e->begin(); it != e->end(); ++it)
    if (it->first == key) {
      e->erase(it);
      return true;
    }
  return false;
}

// Two digits make one byte, so 64 digits fill the 32 bytes of the key. No characters are ignored,
// so a space or separator makes decoding fail.
bool parse_store_key(std::string_view hex, StoreKey& out) {
  if (hex.size() != 64) return false;
  std::size_t bin_len = 0;
  return sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &bin_len, nullptr) == 0 &&
         bin_len == out.size();
}

namespace {
constexpr std::string_view map_magic = "WTM1";
}

// The result is 44 bytes longer than the JSON text: 4 for the mark, 24 for the nonce and 16 for
// the authentication tag. An empty object, "{}", therefore becomes 46 bytes.
std::string seal_map(const nlohmann::json& map, const StoreKey& key) {
  const std::string plain = map.dump();
  std::string out(map_magic);
  // A nonce must not repeat under the same key; at 24 bytes, random choice makes that practically
  // impossible. It is not secret, and open_map needs it, so it is stored in front.
  std::uint8_t nonce[crypto_secretbox_NONCEBYTES];
  randombytes_buf(nonce, sizeof nonce);
  out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
  std::string cipher(plain.size() + crypto_secretbox_MACBYTES, '\0');
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(cipher.data()),
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        key.data());
  out += cipher;
  return out;
}

std::optional<nlohmann::json> open_map(std::string_view bytes, const StoreKey& key) {
  const std::size_t head = map_magic.size() + crypto_secretbox_NONCEBYTES;
  // The length is checked before anything is cut out, so the subtraction that sizes the plain text
  // cannot wrap below zero.
  if (bytes.size() < head + crypto_secretbox_MACBYTES || bytes.substr(0, map_magic.size()) != map_magic)
    return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data() + map_magic.size());
  const std::string_view cipher = bytes.substr(head);
  std::string plain(cipher.size() - crypto_secretbox_MACBYTES, '\0');
  // The tag is verified before decryption, so a wrong key or a changed byte in the nonce or sealed
  // text ends here.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size(),
                                 nonce, key.data()) != 0)
    return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(plain, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

Files::Files(const ShippedData& shipped, fs::path save_dir, StoreKey key)
    : shipped_(&shipped), save_dir_(std::move(save_dir)), key_(key) {
  // Must precede the first use of the library. A repeated call returns 1, so only a negative
  // result stops the program.
  if (sodium_init() < 0) std::abort();
}

std::optional<IniFile> Files::read_data_ini(std::string_view name) const {
  return shipped_->read_ini(std::string(shipped_data_folder) + std::string(name));
}

// The error code form does not throw for file system errors; a folder or an unreachable path gives
// false.
bool Files::exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// False also when there was nothing to remove.
bool Files::remove(const fs::path& p) {
  std::error_code ec;
  return fs::remove(p, ec);
}

std::optional<IniFile> Files::read_ini(const fs::path& p) {
  auto text = read_file(p);
  if (!text) return std::nullopt;
  return IniFile::parse(*text);
}

bool Files::write_ini(const fs::path& p, const IniFile& ini) { return write_file_atomic(p, ini.serialize()); }

// Kept content is already sealed, so it is opened just like bytes from the disk. A missing file
// and one that cannot be opened both give nullopt.
std::optional<nlohmann::json> Files::read_map(const fs::path& p) const {
  auto bytes = read_tracked(p);
  if (!bytes) return std::nullopt;
  return open_map(*bytes, key_);
}

bool Files::write_map(const fs::path& p, const nlohmann::json& map) const { return write_tracked(p, seal_map(map, key_)); }

std::optional<IniFile> Files::load_ini(const fs::path& p) const {
  auto text = read_tracked(p);
  if (!text) return std::nullopt;
  return IniFile::parse(*text);
}

bool Files::store_ini(const fs::path& p, const IniFile& ini) { return write_tracked(p, ini.serialize()); }

// A success also drops older content kept for this path, so a later retry cannot write it over the
// newer file. Content is moved into unsaved_ only after the write has finished using it.
bool Files::write_tracked(const fs::path& p, std::string content) const {
  if (write_file_atomic(p, content)) {
    unsaved_.erase(p);
    return true;
  }
  ++failed_writes_;
  unsaved_[p] = std::move(content);
  return false;
}

std::optional<std::string> Files::read_tracked(const fs::path& p) const {
  if (auto it = unsaved_.find(p); it != unsaved_.end()) return it->second;
  return read_file(p);
}

// Erasing returns the next entry, which keeps the loop valid while the map shrinks. One failure
// does not stop the remaining files from being tried.
std::size_t Files::retry_unsaved() {
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    if (write_file_atomic(it->first, it->second)) {
      it = unsaved_.erase(it);
    } else {
      ++failed_writes_;
      ++it;
    }
  }
  return unsaved_.size();
}

}  // namespace wt
