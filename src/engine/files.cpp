/*
 * Stores and loads files so that an interrupted write does not leave a half-written one, and so
 * that a damaged save can be replaced by its last good copy. Atomic writes and bounded reads form
 * the base; the ini text, the checksummed journal and the encrypted JSON maps are built on them.
 * In a Files object, commit() gathers writes in pending_, and flush() puts the group on disk by
 * way of a journal. read_player_file() looks in blocked_ and pending_ before the disk, so a caller
 * sees its own unwritten changes. While blocked_ names a file that exists but cannot be read,
 * flush() writes nothing. The constructor starts libsodium and finishes an interrupted journal, so
 * later reads see that save complete.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/shipped_data.h"
#include "engine/text_util.h"

namespace wt {
namespace fs = std::filesystem;

// These forward to the system and leave errno as the call set it; the functions below test it for
// EINTR and for the reason an open failed.
int FileSystemCalls::open(const fs::path& path, int flags, unsigned mode) {
  return ::open(path.c_str(), flags, static_cast<mode_t>(mode));
}
long FileSystemCalls::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int FileSystemCalls::fsync(int fd) { return ::fsync(fd); }
int FileSystemCalls::close(int fd) { return ::close(fd); }
int FileSystemCalls::rename(const fs::path& from, const fs::path& to) { return std::rename(from.c_str(), to.c_str()); }
int FileSystemCalls::unlink(const fs::path& path) { return ::unlink(path.c_str()); }

bool write_file_atomic(const fs::path& path, std::string_view content) {
  FileSystemCalls system;
  return write_file_atomic(path, content, system);
}

// Syncs the folder too, so each call is durable by itself. write_group() uses the four-argument
// form to put that cost off to one sync for the whole group.
bool write_file_atomic(const fs::path& path, std::string_view content, FileSystemCalls& calls) {
  return write_file_atomic(path, content, calls, true);
}

// A rename changes the folder, not the file, so the folder itself needs an fsync to survive a
// power cut. Failure is not reported: by then the new content is already in place under its name.
void sync_folder(const fs::path& dir, FileSystemCalls& calls) {
  const int dfd = calls.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dfd >= 0) {
    calls.fsync(dfd);
    calls.close(dfd);
  }
}

// Writes a temporary beside the target and renames it over the target, so a reader finds the old
// content or the new, not a mixture. The temporary shares the target's folder because a rename
// cannot cross file systems. On false the target was not replaced. With sync_dir false the caller
// still owes a sync_folder() before counting on the new name after a power cut.
bool write_file_atomic(const fs::path& path, std::string_view content, FileSystemCalls& calls, bool sync_dir) {
  std::error_code ec;
  // The error is not looked at here: if the folder could not be made, opening the temporary fails
  // and gives the answer.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path tmp = path;
  tmp += ".tmp";
  // O_TRUNC: a crash mid-write leaves a temporary behind, and a longer leftover would
  // otherwise keep its tail after the new content.
  const int fd = calls.open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = content.data();
  std::size_t left = content.size();
  bool ok = true;
  // One write may take only part of the bytes: of 10000, a result of 4096 moves p on by 4096 and
  // leaves 5904 for the next round. EINTR means that nothing was taken, so the same piece is tried
  // again.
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
  // Closed even after a failed write, so the descriptor does not leak. An error that shows up only
  // at close also counts, and keeps the rename from happening.
  if (calls.close(fd) != 0) ok = false;
  if (ok && calls.rename(tmp, path) != 0) ok = false;
  if (!ok) {
    fs::remove(tmp, ec);
    return false;
  }
  // Make the rename itself durable.
  if (sync_dir) sync_folder(path.has_parent_path() ? path.parent_path() : fs::path("."), calls);
  return true;
}

FileRead read_regular_file(const fs::path& path, std::size_t limit) {
  FileSystemCalls system;
  return read_regular_file(path, limit, system);
}

// Reads at most `limit` bytes, a file of exactly that size included. A failed open is sorted
// further: missing if lstat finds no entry either, refused if the entry leads to nothing that can
// be read as a file, else unreadable. The difference matters to read_player_file(), which holds
// back all writes for an unreadable file but sets a refused one aside.
FileRead read_regular_file(const fs::path& path, std::size_t limit, FileSystemCalls& calls) {
  FileRead r;
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below anyway.
  const int fd = calls.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
  if (fd < 0) {
    // Saved first, since lstat can overwrite errno.
    const int err = errno;
    struct stat ls {};
    if (::lstat(path.c_str(), &ls) != 0) {
      r.outcome = ReadOutcome::missing;
      return r;
    }
    // A link to nowhere or a loop of links is there, but no file.
    r.outcome =
        err == ENOENT || err == ELOOP || err == ENXIO || err == ENODEV ? ReadOutcome::refused : ReadOutcome::unreadable;
    return r;
  }
  // Type and size are asked of the open descriptor, not the path, so they describe the very file
  // that is read below, even if the name is given to another one meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    r.outcome = ReadOutcome::unreadable;
    return r;
  }
  if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > limit) {
    ::close(fd);
    r.outcome = ReadOutcome::refused;
    return r;
  }
  r.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // One byte past the bound tells a file that grew since fstat.
  for (;;) {
    // The buffer is enlarged only when full, which also keeps read() from being asked for 0 bytes
    // and its answer being taken for the end. With limit 100 and a file of 100 bytes, the buffer
    // grows to 101: a read of 0 ends the loop with got = 100, while one more byte makes got 101
    // and the file is refused.
    if (got == r.bytes.size()) {
      if (r.bytes.size() > limit) break;
      r.bytes.resize(std::min(limit + 1, r.bytes.size() + 4096));
    }
    const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      r.bytes.clear();
      r.outcome = ReadOutcome::unreadable;
      return r;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > limit) {
    r.bytes.clear();
    r.outcome = ReadOutcome::refused;
    return r;
  }
  // Cuts off the unused tail, or the part that a file shrinking since fstat no longer had.
  r.bytes.resize(got);
  r.outcome = ReadOutcome::ok;
  return r;
}

std::string_view read_outcome_name(ReadOutcome o) {
  switch (o) {
    case ReadOutcome::ok: return "read";
    case ReadOutcome::missing: return "missing";
    case ReadOutcome::unreadable: return "unreadable";
    case ReadOutcome::refused: return "not a regular file of sane size";
  }
  return "?";
}

// Missing, unreadable and refused all become nullopt; an empty file gives an empty string.
std::optional<std::string> read_file(const fs::path& path) {
  FileRead r = read_regular_file(path, general_read_limit);
  if (r.outcome != ReadOutcome::ok) return std::nullopt;
  return std::move(r.bytes);
}

// Accepts both kinds of line end: "a\r\nb\n" splits into "a\r", "b" and "", and comes out as "a"
// and "b". The empty last piece goes first, then the carriage returns.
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
// The result is a view into the caller's characters and must not outlive them. A carriage return
// is dropped only at the end, where a CRLF line end leaves it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
}  // namespace

// Lenient: a line that is neither a section, a key with a value nor a comment is skipped, and so
// is a key before the first section. It therefore gives a result for any text; whole_ini_text() is
// the strict test that tells whether a file is intact.
IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  // Without dropping the UTF-8 byte order mark, the first line would not begin with '[' and its
  // section would be lost.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The section being read, by position, and each section's key positions, so that long
  // files parse in linear time.
  std::size_t current = 0;
  bool in_section = false;
  std::vector<std::unordered_map<std::string, std::size_t>> index;
  for (const std::string& raw : string_split(text, "\n")) {
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      if (close == std::string_view::npos) continue;
      const std::string_view name = trim(line.substr(1, close - 1));
      in_section = true;
      // The section count stands for "not found". A header seen before sets `current` to its old
      // position, so its keys join the earlier ones; otherwise sections_ and index grow together,
      // which keeps index[i] describing sections_[i].
      current = ini.sections_.size();
      for (std::size_t i = 0; i < ini.sections_.size(); ++i)
        if (ini.sections_[i].first == name) current = i;
      if (current == ini.sections_.size()) {
        ini.sections_.emplace_back(std::string(name), Entries{});
        index.emplace_back();
      }
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || !in_section) continue;
    const std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    // Only the outer pair of quotes goes, and only after trimming, so blanks inside them survive:
    // k = " a " gives a value with both its blanks. The size test keeps a lone quote from counting
    // as both opening and closing.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (key.empty()) continue;
    // A key given twice keeps its first place and its last value.
    Entries& entries = ini.sections_[current].second;
    // entries.size() is the position a new key is about to take. For a=1, b=2, a=3 the third line
    // finds position 0 and overwrites it, which leaves a=3, b=2.
    auto [it, fresh] = index[current].try_emplace(std::string(key), entries.size());
    if (fresh) entries.emplace_back(std::string(key), std::string(value));
    else entries[it->second].second = std::string(value);
  }
  return ini;
}

// Values are quoted so that blanks at their ends come back from parse(). Section s with k set to 1
// becomes [s], then k="1", then an empty line, each with the line end that whole_ini_text()
// demands.
std::string IniFile::serialize() const {
  std::string out;
  for (const auto& [name, entries] : sections_) {
    out += "[" + name + "]\n";
    for (const auto& [k, v] : entries) out += k + "=\"" + v + "\"\n";
    out += "\n";
  }
  return out;
}

// The pointer leads into sections_, so use it before sections are added or removed.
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
bool IniFile::has(std::string_view section, std::string_view key) const { return get(section, key).has_value(); }

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  const Entries* e = find_section(section);
  if (!e) return std::nullopt;
  for (const auto& [k, v] : *e)
    if (k == key) return v;
  return std::nullopt;
}

// The default stands in only for an absent key; a key with an empty value gives the empty string.
std::string IniFile::get_string(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = get(section, key);
  return v ? *v : std::string(def);
}

// Text that parse_number() rejects counts like an absent key. The last line returns def and not
// out, so whatever a failed parse left in out has no effect.
double IniFile::get_real(std::string_view section, std::string_view key, double def) const {
  auto v = get(section, key);
  double out = def;
  if (v && parse_number(*v, out)) return out;
  return def;
}

// Changes the value in place if the key exists, else appends the key, and the section too if
// needed, so the order of the existing entries is kept when the file is written again.
void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  // Quotes and line ends cannot be represented in a value; drop them rather than corrupt the file.
  std::string clean;
  for (char c : value)
    if (c != '"' && c != '\n' && c != '\r') clean += c;
  Entries* e = find_section(section);
  if (!e) {
    sections_.emplace_back(std::string(section), Entries{});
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

// Returns right after the erase, since the iterator is no longer valid for the loop. The section
// stays, even if this was its last key.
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

namespace {
// Valid UTF-8 without control characters other than tab and the line ends.
bool plain_text(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
      ++i;
      continue;
    }
    int more = 0;
    std::uint32_t cp = 0;
    // The lead byte tells how many bytes follow and holds the top bits of the code point. For C3
    // A9, more is 1 and cp starts at 3; the second byte then gives (3 << 6) | 0x29 = 0xE9.
    if ((c & 0xe0) == 0xc0) more = 1, cp = c & 0x1f;
    else if ((c & 0xf0) == 0xe0) more = 2, cp = c & 0x0f;
    else if ((c & 0xf8) == 0xf0) more = 3, cp = c & 0x07;
    else return false;
    // The last byte of the sequence would lie at i + more, so a character cut off by the end of
    // the text is refused before it is read.
    if (i + static_cast<std::size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // The smallest code point that needs each length, indexed by the number of following bytes. C0
    // 80 decodes to 0, below 0x80, and is refused as an overlong form; surrogates and values past
    // 0x10ffff are refused too.
    constexpr std::uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < lowest[more] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}
}  // namespace

// The strict counterpart of IniFile::parse(), used by load_ini() to tell a whole file from a
// damaged one. Text that is empty or does not finish with a line end is refused, which catches a
// file cut off in the middle of a line.
bool whole_ini_text(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.empty() || text.back() != '\n' || !plain_text(text)) return false;
  text.remove_suffix(1);
  for (const std::string& raw : string_split(text, "\n")) {
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.find(']') != line.size() - 1) return false;
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty()) return false;
    const std::string_view value = trim(line.substr(eq + 1));
    // A bare k= is refused as possibly cut short, while k="" passes, because its value here still
    // includes the quotes.
    if (value.empty()) return false;
    const bool opens = value.front() == '"';
    // A lone quote opens but does not close, so the comparison below refuses it.
    const bool closes = value.size() >= 2 && value.back() == '"';
    if (opens != closes) return false;
  }
  return true;
}

namespace {
constexpr std::string_view journal_magic = "WTJ1\n";
constexpr std::size_t journal_digest_bytes = 32;
constexpr std::size_t most_journal_files = 64;

std::string journal_digest(std::string_view bytes) {
  unsigned char d[journal_digest_bytes];
  // An unkeyed hash: it detects a torn or altered journal but does not show who wrote it. The hex
  // text takes two digits for each of the 32 bytes, plus the terminating zero that sodium_bin2hex
  // writes.
  crypto_generichash(d, sizeof d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
  char hex[journal_digest_bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, d, sizeof d);
  return hex;
}

// A plain name of a file in the save folder: nothing that reaches another folder.
bool folder_file_name(std::string_view name) {
  // recover() joins these names to the save folder. Refusing a leading dot rules out "..", and the
  // slash is not among the characters allowed below.
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

// The line at `pos` without its line end, moving pos past it; nullopt at the end of the bytes.
std::optional<std::string_view> next_line(std::string_view bytes, std::size_t& pos) {
  // A last line without its line end counts as absent, so a journal cut off inside a line is
  // refused.
  const auto end = bytes.find('\n', pos);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = bytes.substr(pos, end - pos);
  pos = end + 1;
  return line;
}
}  // namespace

// Each file is a header with its byte count, the bytes and a line end. The count lets content hold
// line ends or any other bytes: "a\nb" in x.ini is announced as "file x.ini 3".
std::string encode_journal(const Journal& journal) {
  std::string out(journal_magic);
  std::string action;
  // A line end inside the action would split its line and make the journal unreadable to
  // parse_journal().
  for (char c : journal.action) action += c == '\n' ? ' ' : c;
  out += "action " + action + "\n";
  for (const auto& [name, content] : journal.files) {
    out += "file " + name + " " + std::to_string(content.size()) + "\n";
    out += content;
    out += "\n";
  }
  // The digest is computed before anything is appended, so it covers exactly the bytes ahead of
  // "end ", the same range that parse_journal() checks.
  out += "end " + journal_digest(out) + "\n";
  return out;
}

// All or nothing: the files are returned only if the digest on the end line matches, so recover()
// does not apply part of a save. Calling sodium_init() again after the constructor did is
// harmless.
std::optional<Journal> parse_journal(std::string_view bytes) {
  if (sodium_init() < 0) return std::nullopt;
  if (bytes.substr(0, journal_magic.size()) != journal_magic) return std::nullopt;
  std::size_t pos = journal_magic.size();
  Journal j;
  const auto action = next_line(bytes, pos);
  if (!action || action->substr(0, 7) != "action ") return std::nullopt;
  j.action = std::string(action->substr(7));
  for (;;) {
    // Marks where the end line begins, which is where the bytes covered by the digest stop.
    const std::size_t line_start = pos;
    const auto line = next_line(bytes, pos);
    if (!line) return std::nullopt;
    if (line->substr(0, 4) == "end ") {
      // Nothing may follow the end line, and a journal without files is refused.
      if (pos != bytes.size() || line->substr(4) != journal_digest(bytes.substr(0, line_start)) || j.files.empty())
        return std::nullopt;
      return j;
    }
    if (line->substr(0, 5) != "file " || j.files.size() >= most_journal_files) return std::nullopt;
    const std::string_view rest = line->substr(5);
    const auto space = rest.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view name = rest.substr(0, space), size_text = rest.substr(space + 1);
    // Nine digits keep the size at 999999999 or less, so the sum below cannot overflow.
    if (!folder_file_name(name) || size_text.empty() || size_text.size() > 9) return std::nullopt;
    std::size_t size = 0;
    for (char c : size_text) {
      if (c < '0' || c > '9') return std::nullopt;
      size = size * 10 + static_cast<std::size_t>(c - '0');
    }
    // The first test must come first: it keeps the subtraction in the second from wrapping round.
    // With 10 bytes left, a size of 10 passes the first but leaves 0 bytes for the line end, so
    // the second refuses it.
    if (size > bytes.size() - pos || bytes.size() - pos - size < 1 || bytes[pos + size] != '\n') return std::nullopt;
    for (const auto& f : j.files)
      if (f.first == name) return std::nullopt;
    j.files.emplace_back(std::string(name), std::string(bytes.substr(pos, size)));
    pos += size + 1;
  }
}

bool parse_store_key(std::string_view hex, StoreKey& out) {
  // Two hex digits for each of the key's 32 bytes. Use `out` only after a true result, since a
  // failed conversion may have filled part of it.
  if (hex.size() != 64) return false;
  std::size_t bin_len = 0;
  return sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &bin_len, nullptr) == 0 &&
         bin_len == out.size();
}

namespace {
constexpr std::string_view map_magic = "WTM1";
}

// The result is the magic, the nonce and the encrypted JSON with its authentication tag. With a
// 24-byte nonce and a 16-byte tag, 10 bytes of JSON become 4 + 24 + 26 = 54.
std::string seal_map(const nlohmann::json& map, const StoreKey& key) {
  const std::string plain = map.dump();
  std::string out(map_magic);
  std::uint8_t nonce[crypto_secretbox_NONCEBYTES];
  // A nonce must not be used twice with the same key, so each sealing draws a new one. It is no
  // secret and is stored in the clear, because open_map() needs it.
  randombytes_buf(nonce, sizeof nonce);
  out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
  std::string cipher(plain.size() + crypto_secretbox_MACBYTES, '\0');
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(cipher.data()),
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key.data());
  out += cipher;
  return out;
}

std::optional<nlohmann::json> open_map(std::string_view bytes, const StoreKey& key) {
  const std::size_t head = map_magic.size() + crypto_secretbox_NONCEBYTES;
  // The length test also guards the subtraction below, which would wrap for a text shorter than
  // the tag.
  if (bytes.size() < head + crypto_secretbox_MACBYTES || bytes.substr(0, map_magic.size()) != map_magic)
    return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data() + map_magic.size());
  const std::string_view cipher = bytes.substr(head);
  std::string plain(cipher.size() - crypto_secretbox_MACBYTES, '\0');
  // Fails if the key is another one or if a byte of the nonce, tag or cipher text has changed, so
  // damage is noticed before any JSON is parsed.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size(), nonce,
                                 key.data()) != 0)
    return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(plain, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

Files::Files(const ShippedData& shipped, fs::path save_dir, StoreKey key)
    : shipped_(&shipped), save_dir_(std::move(save_dir)), key_(key) {
  // Sealing and journal digests depend on libsodium, so there is no going on without it. `shipped`
  // is kept by pointer and must outlive this object.
  if (sodium_init() < 0) std::abort();
  recover();
}

std::optional<IniFile> Files::read_data_ini(std::string_view name) const {
  return shipped_->read_ini(std::string(shipped_data_folder) + std::string(name));
}

// Follows links and accepts only regular files; an error counts as no.
bool Files::exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Looks at the entry itself without following it, so a link to nowhere counts as present, though
// exists() says no.
bool Files::present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool Files::remove(const fs::path& p) {
  std::error_code ec;
  return fs::remove(p, ec);
}

std::optional<IniFile> Files::read_ini(const fs::path& p) {
  auto text = read_file(p);
  if (!text) return std::nullopt;
  return IniFile::parse(*text);
}

// Writes straight to the path, without journal, good copy or pending_; store_ini() is the tracked
// way.
bool Files::write_ini(const fs::path& p, const IniFile& ini) { return write_file_atomic(p, ini.serialize()); }

namespace {
// The theme stores and the word lists are the largest files of the folder (tens of kilobytes).
constexpr std::size_t folder_file_limit = 1u << 20;

fs::path with_suffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}
}  // namespace

std::optional<nlohmann::json> Files::read_map(const fs::path& p) const {
  return read_player_map(p, folder_file_limit, nullptr);
}

// Sealed bytes count as whole only if they open with this key and pass the caller's own check, if
// there is one. A map that fails either is handled as damaged, and its good copy is tried. An
// unreadable file still gives a map if there are kept bytes to go on from.
std::optional<nlohmann::json> Files::read_player_map(const fs::path& p, std::size_t limit,
                                                     const std::function<bool(const nlohmann::json&)>& whole) const {
  const PlayerRead r = read_player_file(p, limit, [&](std::string_view bytes) {
    const auto map = open_map(bytes, key_);
    return map && (!whole || whole(*map));
  });
  if (r.bytes.empty() || (r.outcome != ReadOutcome::ok && r.outcome != ReadOutcome::unreadable)) return std::nullopt;
  return open_map(r.bytes, key_);
}

bool Files::write_map(const fs::path& p, const nlohmann::json& map) const {
  return write_tracked(p, seal_map(map, key_));
}

// A damaged file without a good copy is still parsed if its bytes could be read, and the lenient
// parser keeps the lines it understands. A file refused for its type or size gives an empty
// IniFile, not nullopt.
std::optional<IniFile> Files::load_ini(const fs::path& p) const {
  const PlayerRead r = read_player_file(p, folder_file_limit, whole_ini_text);
  if (r.outcome == ReadOutcome::missing || (r.outcome == ReadOutcome::unreadable && r.bytes.empty()))
    return std::nullopt;
  return IniFile::parse(r.bytes);
}

bool Files::store_ini(const fs::path& p, const IniFile& ini) { return write_tracked(p, ini.serialize()); }

bool Files::write_tracked(const fs::path& p, std::string content) const {
  return commit("write " + p.filename().string(), {FileWrite{p, std::move(content)}});
}

// A newer write to the same path replaces the kept one, so pending_ holds the latest content of
// each file. False does not mean lost: the writes stay in memory, and the next commit or
// retry_unsaved() tries them again together, under a joined name such as "write a.ini + write
// b.ini".
bool Files::commit(std::string_view action, std::vector<FileWrite> writes) const {
  for (auto& w : writes) pending_[w.path] = std::move(w.content);
  if (!pending_action_.empty()) pending_action_ += " + ";
  pending_action_ += action;
  return flush();
}

bool Files::flush() const {
  if (pending_.empty()) return true;
  // Nothing is written while a file cannot be read: the kept writes may be built on values
  // that the file does not hold.
  if (!blocked_.empty()) return false;
  // pending_ is emptied only after the whole group succeeded. After a failure halfway, the next
  // try writes every file again, which does no harm as the contents are complete.
  if (write_group()) {
    pending_.clear();
    pending_action_.clear();
    return true;
  }
  ++failed_writes_;
  return false;
}

bool Files::write_group() const {
  // Joining an empty name gives both paths a trailing slash, so "save" and "save/" compare equal.
  // Only the text is compared; links are not resolved.
  const auto in_folder = [&](const fs::path& p) {
    return (p.parent_path() / "").lexically_normal() == (save_dir_ / "").lexically_normal();
  };
  // The journal records bare file names, so one file outside the save folder makes the whole group
  // go without it. Each write then syncs its own folder.
  bool journaled = true;
  for (const auto& entry : pending_) journaled = journaled && in_folder(entry.first);
  const fs::path journal = save_dir_ / journal_name;
  if (journaled) {
    Journal j{pending_action_, {}};
    for (const auto& [p, content] : pending_) j.files.emplace_back(p.filename().string(), content);
    // Once this is on disk the action has happened: a start finds it and finishes the rest.
    if (!write_file_atomic(journal, encode_journal(j), *calls_)) return false;
  }
  // Under a durable journal, the files' renames become durable together, by one sync of the
  // folder before the journal goes: until then a power cut leaves the journal to finish them.
  // Every sync of the folder is a stall of the frame on a busy disk.
  for (const auto& [p, content] : pending_) {
    // The file goes first and its good copy second. Each is replaced in one step, so a stop
    // between the two leaves the new file beside the previous copy, both whole.
    if (!write_file_atomic(p, content, *calls_, !journaled)) return false;
    if (!write_file_atomic(with_suffix(p, good_copy_suffix), content, *calls_, !journaled)) return false;
  }
  if (journaled) sync_folder(save_dir_, *calls_);
  // Not made durable: a journal that comes back after a power cut holds what the files hold,
  // and the next commit's journal takes its place.
  if (journaled) calls_->unlink(journal);
  return true;
}

// Runs once, from the constructor. The journal's files go through pending_ and flush() like any
// other write, so being interrupted again leaves a journal to start from, and reads are served
// from memory if the disk still refuses.
void Files::recover() {
  const fs::path path = save_dir_ / journal_name;
  const FileRead r = read_regular_file(path, journal_limit, *calls_);
  if (r.outcome == ReadOutcome::missing) return;
  std::optional<Journal> j;
  if (r.outcome == ReadOutcome::ok) j = parse_journal(r.bytes);
  if (!j) {
    notes_.push_back("Storage: save.journal is " +
                     std::string(r.outcome == ReadOutcome::ok ? "damaged" : read_outcome_name(r.outcome)) +
                     "; set aside, not applied");
    set_aside(path);
    return;
  }
  notes_.push_back("Storage: finishing the interrupted save \"" + j->action + "\"");
  for (auto& [name, content] : j->files) pending_[save_dir_ / name] = std::move(content);
  pending_action_ = j->action;
  if (!flush()) notes_.push_back("Storage: the interrupted save cannot be written yet; kept in memory");
}

// Renames instead of deleting, so the damaged bytes remain under the added suffix; a file left
// there by an earlier case is replaced.
void Files::set_aside(const fs::path& p) const {
  const fs::path bad = with_suffix(p, damaged_suffix);
  std::error_code ec;
  // A folder left as ".bad" by an earlier start would block the rename.
  if (fs::is_directory(fs::symlink_status(bad, ec))) fs::remove_all(bad, ec);
  if (calls_->rename(p, bad) != 0)
    notes_.push_back("Storage: " + p.filename().string() + " cannot be set aside: " + std::strerror(errno));
}

// The copy must pass the same check as the file it stands in for, so a damaged copy is not
// restored.
std::optional<std::string> Files::good_copy(const fs::path& p, std::size_t limit, const WholeCheck& whole) const {
  FileRead r = read_regular_file(with_suffix(p, good_copy_suffix), limit, *calls_);
  if (r.outcome != ReadOutcome::ok || !whole(r.bytes)) return std::nullopt;
  return std::move(r.bytes);
}

// Asks in a fixed order: a blocked file is answered from memory, then unwritten content, then the
// disk. Damage found on disk is dealt with here, by setting the file aside and restoring its good
// copy, so a read can itself cause a write.
Files::PlayerRead Files::read_player_file(const fs::path& p, std::size_t limit, const WholeCheck& whole) const {
  PlayerRead out;
  const std::string name = p.filename().string();
  if (blocked_.contains(p)) probe_unreadable(/*at_load=*/false);
  if (auto b = blocked_.find(p); b != blocked_.end()) {
    out.outcome = ReadOutcome::unreadable;
    // Newest first: what was written since the block, then the good copy the game started from.
    // With neither, the bytes stay empty.
    if (auto it = pending_.find(p); it != pending_.end()) out.bytes = it->second;
    else if (b->second.base) out.bytes = *b->second.base;
    return out;
  }
  if (auto it = pending_.find(p); it != pending_.end()) {
    out.outcome = ReadOutcome::ok;
    out.bytes = it->second;
    return out;
  }
  FileRead r = read_regular_file(p, limit, *calls_);
  if (r.outcome == ReadOutcome::missing) return out;
  if (r.outcome == ReadOutcome::ok && whole(r.bytes)) {
    out.outcome = ReadOutcome::ok;
    out.bytes = std::move(r.bytes);
    return out;
  }
  if (r.outcome == ReadOutcome::unreadable) {
    std::optional<std::string> copy = good_copy(p, limit, whole);
    notes_.push_back("Storage: " + name + " exists but cannot be read; nothing is written until it can" +
                     (copy ? ", going on from its last good copy" : ", going on in memory"));
    out.outcome = ReadOutcome::unreadable;
    if (copy) out.bytes = *copy;
    // Remembers what the game goes on from, so that probe_unreadable() can later tell whether the
    // folder still holds the same. The copy is moved only here, after out.bytes has taken its
    // content.
    blocked_[p] = Unreadable{std::move(copy), limit, whole};
    return out;
  }
  // Damaged: not a regular file of sane size, or not a whole file of its kind.
  ++damaged_;
  const std::string why = r.outcome == ReadOutcome::refused ? std::string(read_outcome_name(r.outcome)) + " (" +
                                                                  std::to_string(limit) + " bytes at most)"
                                                            : "not a whole file";
  // Must come before the restore, whose write to the same path would replace the damaged bytes.
  set_aside(p);
  if (std::optional<std::string> copy = good_copy(p, limit, whole)) {
    ++restored_;
    notes_.push_back("Storage: " + name + " is damaged (" + why + "); set aside as " + name +
                     ".bad, its last good copy restored");
    out.outcome = ReadOutcome::ok;
    out.bytes = *copy;
    out.restored = true;
    // The result is not needed: if the write fails, the content stays in pending_, and the next
    // read finds it there. out.bytes was filled before the copy is moved away.
    commit("restore " + name, {FileWrite{p, std::move(*copy)}});
    return out;
  }
  notes_.push_back("Storage: " + name + " is damaged (" + why + ") and has no good copy; set aside as " + name +
                   ".bad");
  out.outcome = ReadOutcome::refused;
  // Hands over the damaged bytes for load_ini() to salvage; the refused outcome tells
  // read_player_map() to ignore them.
  if (r.outcome == ReadOutcome::ok) out.bytes = std::move(r.bytes);
  return out;
}

// Lifts the block from files that can be read again. It writes nothing itself: the kept progress
// goes out with the next flush(). at_load says whether progress in memory may be dropped in favour
// of what the file holds.
void Files::probe_unreadable(bool at_load) const {
  for (auto it = blocked_.begin(); it != blocked_.end();) {
    const FileRead r = read_regular_file(it->first, it->second.limit, *calls_);
    const std::string name = it->first.filename().string();
    if (r.outcome == ReadOutcome::unreadable) {
      ++it;
      continue;
    }
    // Unchanged means gone, or byte for byte the good copy the game went on from. A readable file
    // that had no good copy does not count.
    const bool as_left = r.outcome == ReadOutcome::missing ||
                         (r.outcome == ReadOutcome::ok && it->second.base && r.bytes == *it->second.base);
    if (as_left) {
      // What the game went on from is still what the folder holds: the progress made since
      // continues it and is written.
      notes_.push_back("Storage: " + name + " can be read again; the progress kept in memory is written");
      it = blocked_.erase(it);
      continue;
    }
    // Outside a load, a file with other content stays blocked, so neither it nor the progress in
    // memory is overwritten.
    if (!at_load) {
      ++it;
      continue;
    }
    notes_.push_back("Storage: " + name +
                     " can be read again and holds other progress than the game went on from; "
                     "it is loaded and the progress made in memory meanwhile is dropped");
    // Drops the kept writes of all files, not just this one, since they were made while the game
    // went on from other values.
    pending_.clear();
    pending_action_.clear();
    it = blocked_.erase(it);
  }
}

// Probes first, because flush() refuses to write while any file is blocked. Returns how many files
// are still unwritten; 0 means that everything is on disk.
std::size_t Files::retry_unsaved() {
  probe_unreadable(/*at_load=*/false);
  flush();
  return pending_.size();
}

}  // namespace wt
