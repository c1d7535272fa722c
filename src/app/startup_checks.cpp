#include "app/startup_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "city/requirements.h"
#include "core/texts.h"
#include "engine/shipped_data.h"
#include "engine/text_util.h"
#include "words/word_stores.h"

namespace wt {
namespace fs = std::filesystem;

namespace {

std::string shown(const fs::path& p) { return printable_text(p.string()); }

// Why a shipped file cannot serve, or empty when it can. The platform's reader tells a file
// it cannot read (missing, a folder, no rights) only as absent.
std::string data_file_problem(const ShippedData& shipped, const std::string& name) {
  const auto text = shipped.read(std::string(shipped_data_folder) + name);
  if (!text) return "missing";
  if (text->empty()) return "empty";
  return {};
}

// Opening the existing file for appending, or making and removing a probe beside it, tells
// whether a write at the end of the run can succeed without touching what is there.
std::string output_problem(const fs::path& p) {
  std::error_code ec;
  const auto st = fs::status(p, ec);
  if (!ec && fs::is_directory(st)) return "is a folder";
  if (!ec && fs::exists(st)) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return "cannot be written";
    ::close(fd);
    return {};
  }
  const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const auto dst = fs::status(dir, ec);
  if (ec || !fs::exists(dst)) return "cannot be written: its folder " + shown(dir) + " does not exist";
  if (!fs::is_directory(dst)) return "cannot be written: " + shown(dir) + " is not a folder";
  fs::path probe = dir / (".wheeltown-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot be written: its folder " + shown(dir) + " is not writable";
  ::close(fd);
  fs::remove(probe, ec);
  return {};
}

}  // namespace

std::vector<std::string> data_file_problems(const ShippedData& shipped, const std::string& folder) {
  std::vector<std::string> names;
  for (std::string_view code : shipped_languages) names.push_back(text_file_name(code));
  for (const ThemeWords& t : theme_words()) names.emplace_back(t.word_file);
  names.emplace_back(conditions_file);
  // One line per kind of fault, naming every file it hits.
  std::vector<std::pair<std::string, std::string>> by_reason;
  for (const std::string& name : names) {
    const std::string why = data_file_problem(shipped, name);
    if (why.empty()) continue;
    auto it = std::find_if(by_reason.begin(), by_reason.end(), [&](const auto& r) { return r.first == why; });
    if (it == by_reason.end()) by_reason.emplace_back(why, printable_text(name));
    else it->second += ", " + printable_text(name);
  }
  std::vector<std::string> out;
  for (const auto& [why, files] : by_reason)
    out.push_back("the data folder " + printable_text(folder) + " is incomplete (" + why + "): " + files);
  return out;
}

std::vector<std::string> path_problems(const Options& o) {
  std::vector<std::string> out;
  if (!o.input.empty()) {
    std::error_code ec;
    const auto st = fs::status(o.input, ec);
    if (ec || !fs::exists(st)) out.push_back("--input " + shown(o.input) + " does not exist");
    else if (fs::is_directory(st)) out.push_back("--input " + shown(o.input) + " is a folder, not an input file");
    else if (!std::ifstream(o.input)) out.push_back("--input " + shown(o.input) + " cannot be read");
  }
  const std::pair<const char*, const fs::path*> outputs[] = {
      {"--dump", &o.dump}, {"--record", &o.record}, {"--screenshot", &o.screenshot}, {"--report", &o.report}};
  for (const auto& [option, path] : outputs)
    if (!path->empty())
      if (const std::string why = output_problem(*path); !why.empty())
        out.push_back(std::string(option) + " " + shown(*path) + " " + why);
  return out;
}

}  // namespace wt
