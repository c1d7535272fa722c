/*
 * Turns the argument list into an Options value or an error message. parse_options() walks the
 * arguments once and checks each value as it meets it; only then does it test combinations, so
 * these tests do not depend on the order in which the options were typed. Default frame counts are
 * filled in last. The first problem found ends the parse with nullopt and its message in `error`,
 * and a repeated option keeps its last value.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/datetime.h"
#include "engine/text_util.h"

namespace wt {
namespace {

// Succeeds only when exactly six conversions happen. The trailing %c is there to fail: a leftover
// character, such as a Z after the seconds, makes the count seven and the text is refused. The
// range checks are still needed, because %2d also reads a sign and numbers up to 99, and
// valid_date() turns down days such as 30 February. `out` is written only on success.
bool parse_clock(std::string_view s, double& out) {
  int y, mo, d, h, mi, sec;
  char tail;
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string str(s);
  if (std::sscanf(str.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6) return false;
  if (!valid_date(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) return false;
  out = datetime_from_parts(DateParts{y, mo, d, h, mi, static_cast<double>(sec)});
  return true;
}

}  // namespace

std::string usage_text() {
  return "usage: wheeltown [--headless] [--frames N] [--input FILE] [--record FILE] [--dump FILE]\n"
         "                 [--save-dir DIR] [--data-dir DIR] [--display WxH] [--os desktop|android|ios]\n"
         "                 [--lang CODE] [--seed S] [--clock YYYY-MM-DDTHH:MM:SS] [--screenshot FILE]\n"
         "                 [--safe-area TOP,BOTTOM,LEFT,RIGHT]\n"
         "       wheeltown --headless --autoplay ROUNDS | --monkey FRAMES [--seed S] [--report FILE]\n"
         "                 [--save-dir DIR] [--display WxH] [--os ...] [--lang CODE] [--frames LIMIT]\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so the loop's own ++i then steps
    // past it: for --frames 10 --headless, `i` goes from 0 to 1 here and to 2 in the loop. `a` was
    // bound before the move and still names the option in messages. The next argument is taken
    // whatever it looks like, even if it starts with dashes.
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
      // The comma expression used throughout this function first stores the message in `error`,
      // then returns nullopt.
      if (!parse_u64(v, n))
        return error = "--frames takes a whole number, got '" + printable_text(v) + "'", std::nullopt;
      o.frames = n;
    } else if (a == "--autoplay" || a == "--monkey") {
      std::uint64_t n;
      if (!value(v)) return std::nullopt;
      if (!parse_u64(v, n) || n == 0)
        return error = a + " takes a whole number above 0, got '" + printable_text(v) + "'", std::nullopt;
      (a == "--autoplay" ? o.autoplay : o.monkey) = n;
    } else if (a == "--input" || a == "--dump" || a == "--record" || a == "--save-dir" || a == "--data-dir" ||
               a == "--screenshot" || a == "--report") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) return error = a + " needs a path", std::nullopt;
      (a == "--input"        ? o.input
       : a == "--dump"       ? o.dump
       : a == "--record"     ? o.record
       : a == "--save-dir"   ? o.save_dir
       : a == "--screenshot" ? o.screenshot
       : a == "--report"     ? o.report
                             : o.data_dir) = v;
    } else if (a == "--display") {
      if (!value(v)) return std::nullopt;
      const auto parts = string_split(v, "x");
      std::uint64_t w, h;
      // The part count is tested first, so parts[0] and parts[1] are read only when both exist.
      // The upper limit also keeps both numbers well within int for the casts below. 1920x1080
      // passes here and is refused by the orientation check; a square display passes both.
      if (parts.size() != 2 || !parse_u64(parts[0], w) || !parse_u64(parts[1], h) || w < 100 || h < 100 || w > 16384 ||
          h > 16384)
        return error = "--display takes WxH, for example 1080x1920, got '" + printable_text(v) + "'", std::nullopt;
      // The game is held upright: a landscape screen would put its buttons over its pictures.
      if (w > h)
        return error = "--display " + printable_text(v) +
                       " is landscape; the game is held upright, so give the height second and larger, for example "
                       "1080x1920",
               std::nullopt;
      o.display_w = static_cast<int>(w);
      o.display_h = static_cast<int>(h);
    } else if (a == "--safe-area") {
      if (!value(v)) return std::nullopt;
      const auto parts = string_split(v, ",");
      std::uint64_t n[4];
      bool ok = parts.size() == 4;
      // Stops at the first bad part, which leaves the rest of `n` unset; the array is read only
      // after all four numbers have parsed.
      for (std::size_t k = 0; ok && k < 4; ++k) ok = parse_u64(parts[k], n[k]) && n[k] <= 1000;
      if (!ok)
        return error =
                   "--safe-area takes TOP,BOTTOM,LEFT,RIGHT in pixels (each at most 1000), for example 132,102,0,0, "
                   "got '" +
                   printable_text(v) + "'",
               std::nullopt;
      o.safe_area =
          Insets{static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]), static_cast<int>(n[3])};
    } else if (a == "--os") {
      if (!value(v)) return std::nullopt;
      if (v == "desktop") o.os = OsType::desktop;
      else if (v == "android") o.os = OsType::android;
      else if (v == "ios") o.os = OsType::ios;
      else return error = "--os takes desktop, android or ios, got '" + printable_text(v) + "'", std::nullopt;
      // Tells a typed --os desktop from no --os at all: main() treats an emulated headless display
      // as Android unless this is set.
      o.os_given = true;
    } else if (a == "--lang") {
      if (!value(v)) return std::nullopt;
      // isalpha is undefined for negative values, which a plain char can hold for non-ASCII bytes,
      // hence the casts.
      if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
          !std::isalpha(static_cast<unsigned char>(v[1])))
        return error = "--lang takes a two-letter code, got '" + printable_text(v) + "'", std::nullopt;
      o.lang = {static_cast<char>(std::tolower(v[0])), static_cast<char>(std::tolower(v[1]))};
    } else if (a == "--seed") {
      std::uint64_t s;
      if (!value(v)) return std::nullopt;
      if (!parse_u64(v, s)) return error = "--seed takes a whole number, got '" + printable_text(v) + "'", std::nullopt;
      o.seed = s;
    } else if (a == "--clock") {
      double dt;
      if (!value(v)) return std::nullopt;
      if (!parse_clock(v, dt))
        return error = "--clock takes YYYY-MM-DDTHH:MM:SS, got '" + printable_text(v) + "'", std::nullopt;
      o.clock = dt;
    } else if (a == "--help" || a == "-h") {
      // A marker rather than a message: main() compares `error` with this exact word, prints the
      // usage to stdout and exits with 0, where other errors go to stderr and exit with 2.
      error = "help";
      return std::nullopt;
    } else {
      error = "unknown argument '" + printable_text(a) + "'";
      return std::nullopt;
    }
  }
  // Pairs that would silently do nothing are refused rather than ignored.
  if (o.headless && !o.record.empty())
    return error = "--record records a windowed session; it cannot be combined with --headless", std::nullopt;
  if (o.headless && !o.screenshot.empty())
    return error = "--screenshot needs the renderer; it cannot be combined with --headless", std::nullopt;
  // An omitted --frames does not equal 0, so it passes here and gets its default at the end.
  if (!o.screenshot.empty() && o.frames == 0u)
    return error = "--screenshot with --frames 0 has no frame to write", std::nullopt;
  const bool playing = o.autoplay || o.monkey;
  if (o.autoplay && o.monkey) return error = "--autoplay and --monkey are two different runs; pick one", std::nullopt;
  if (playing && !o.headless)
    return error = (o.autoplay ? "--autoplay" : "--monkey") + std::string(" needs --headless"), std::nullopt;
  if (playing && !o.input.empty())
    return error = "--input cannot be combined with " + std::string(o.autoplay ? "--autoplay" : "--monkey") +
                   ": the program plays by itself",
           std::nullopt;
  if (o.safe_area && !o.display_w)
    return error = "--safe-area emulates a phone's insets; it needs --display", std::nullopt;
  // The limit itself is refused: on 1080x1920, left + right may reach 539 and top + bottom 959.
  // Reading display_h is fine here because --display sets both sizes together.
  if (o.safe_area && o.display_w &&
      (o.safe_area->left + o.safe_area->right >= *o.display_w / 2 ||
       o.safe_area->top + o.safe_area->bottom >= *o.display_h / 2))
    return error = "--safe-area leaves less than half of the --display for the game", std::nullopt;
  // --autoplay has no such check, since there --frames serves as a limit.
  if (o.monkey && o.frames) return error = "--monkey counts its own frames; drop --frames", std::nullopt;
  if (!o.report.empty() && !playing) return error = "--report needs --autoplay or --monkey", std::nullopt;
  // These defaults test whether --frames was given, not its value, so a headless run with --frames
  // 0 keeps 0. The second one must stay: main() dereferences `frames` for a screenshot. The two
  // never apply together, as --screenshot with --headless was refused above.
  if (o.headless && !o.frames && !playing) o.frames = 600;
  if (!o.screenshot.empty() && !o.frames) o.frames = 60;
  return o;
}

}  // namespace wt
