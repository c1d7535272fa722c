#include "platform/options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/datetime.h"
#include "platform/text_util.h"

namespace wt {
namespace {

bool parse_u64(std::string_view s, std::uint64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parse_clock(std::string_view s, double& out) {
  int y, mo, d, h, mi, sec;
  char tail;
  const std::string str(s);
  if (std::sscanf(str.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6) return false;
  if (!valid_date(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) return false;
  out = datetime_from_parts(DateParts{y, mo, d, h, mi, static_cast<double>(sec)});
  return true;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> parse_input_script(std::string_view text, std::string& error) {
  std::vector<ScriptEvent> out;
  int n = 0;
  for (std::string line : string_split(text, "\n")) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::string frame_s, word;
    if (!(ls >> frame_s)) continue;
    ScriptEvent e;
    auto fail = [&](const std::string& why) {
      error = "input line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    };
    if (!parse_u64(frame_s, e.frame) || e.frame == 0) return fail("expected a frame number >= 1, got '" + frame_s + "'");
    if (!(ls >> word)) return fail("missing event after the frame number");
    bool wants_xy = false;
    if (word == "press") e.type = ScriptEvent::Type::press, wants_xy = true;
    else if (word == "release") e.type = ScriptEvent::Type::release, wants_xy = true;
    else if (word == "hold") e.type = ScriptEvent::Type::hold, wants_xy = true;
    else if (word == "back") e.type = ScriptEvent::Type::back;
    else if (word == "pause") e.type = ScriptEvent::Type::pause;
    else if (word == "resume") e.type = ScriptEvent::Type::resume;
    else if (word == "quit") e.type = ScriptEvent::Type::quit;
    else if (word == "answer") {
      e.type = ScriptEvent::Type::answer;
      std::string a;
      if (!(ls >> a) || (a != "yes" && a != "no")) return fail("answer takes yes or no");
      e.yes = a == "yes";
    } else {
      return fail("unknown event '" + word + "'");
    }
    if (wants_xy) {
      std::string xs, ys;
      if (!(ls >> xs >> ys) || !parse_number(xs, e.x) || !parse_number(ys, e.y))
        return fail(word + " takes two numbers x y");
    }
    std::string extra;
    if (ls >> extra) return fail("unexpected '" + extra + "'");
    out.push_back(e);
  }
  return out;
}

std::string format_script_event(const ScriptEvent& e) {
  std::string s = std::to_string(e.frame) + " ";
  switch (e.type) {
    case ScriptEvent::Type::press: return s + "press " + number_text(e.x) + " " + number_text(e.y);
    case ScriptEvent::Type::release: return s + "release " + number_text(e.x) + " " + number_text(e.y);
    case ScriptEvent::Type::hold: return s + "hold " + number_text(e.x) + " " + number_text(e.y);
    case ScriptEvent::Type::back: return s + "back";
    case ScriptEvent::Type::answer: return s + (e.yes ? "answer yes" : "answer no");
    case ScriptEvent::Type::pause: return s + "pause";
    case ScriptEvent::Type::resume: return s + "resume";
    case ScriptEvent::Type::quit: return s + "quit";
  }
  return s;
}

std::string usage_text() {
  return "usage: wheeltown [--headless] [--frames N] [--input FILE] [--record FILE] [--dump FILE]\n"
         "                 [--save-dir DIR] [--data-dir DIR] [--display WxH] [--os desktop|android|ios]\n"
         "                 [--lang CODE] [--seed S] [--clock YYYY-MM-DDTHH:MM:SS]\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      std::uint64_t n;
      if (!value(v)) return std::nullopt;
      if (!parse_u64(v, n)) return error = "--frames takes a whole number, got '" + v + "'", std::nullopt;
      o.frames = n;
    } else if (a == "--input" || a == "--dump" || a == "--record" || a == "--save-dir" || a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) return error = a + " needs a path", std::nullopt;
      (a == "--input" ? o.input : a == "--dump" ? o.dump : a == "--record" ? o.record
                                  : a == "--save-dir" ? o.save_dir : o.data_dir) = v;
    } else if (a == "--display") {
      if (!value(v)) return std::nullopt;
      const auto parts = string_split(v, "x");
      std::uint64_t w, h;
      if (parts.size() != 2 || !parse_u64(parts[0], w) || !parse_u64(parts[1], h) || w < 100 || h < 100 ||
          w > 16384 || h > 16384)
        return error = "--display takes WxH, for example 1080x1920, got '" + v + "'", std::nullopt;
      o.display_w = static_cast<int>(w);
      o.display_h = static_cast<int>(h);
    } else if (a == "--os") {
      if (!value(v)) return std::nullopt;
      if (v == "desktop") o.os = OsType::desktop;
      else if (v == "android") o.os = OsType::android;
      else if (v == "ios") o.os = OsType::ios;
      else return error = "--os takes desktop, android or ios, got '" + v + "'", std::nullopt;
      o.os_given = true;
    } else if (a == "--lang") {
      if (!value(v)) return std::nullopt;
      if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
          !std::isalpha(static_cast<unsigned char>(v[1])))
        return error = "--lang takes a two-letter code, got '" + v + "'", std::nullopt;
      o.lang = {static_cast<char>(std::tolower(v[0])), static_cast<char>(std::tolower(v[1]))};
    } else if (a == "--seed") {
      std::uint64_t s;
      if (!value(v)) return std::nullopt;
      if (!parse_u64(v, s)) return error = "--seed takes a whole number, got '" + v + "'", std::nullopt;
      o.seed = s;
    } else if (a == "--clock") {
      double dt;
      if (!value(v)) return std::nullopt;
      if (!parse_clock(v, dt)) return error = "--clock takes YYYY-MM-DDTHH:MM:SS, got '" + v + "'", std::nullopt;
      o.clock = dt;
    } else if (a == "--help" || a == "-h") {
      error = "help";
      return std::nullopt;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.headless && !o.frames) o.frames = 600;
  return o;
}

}  // namespace wt
