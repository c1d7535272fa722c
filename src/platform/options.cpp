/*
 * Turns the text of an input file into a list of timed events, and an event back into one line of
 * that text. The parser goes line by line: it reads the frame number with the strict integer
 * reader, then the event word, then the arguments that word takes. The first bad line ends the
 * parse, and the events read before it are dropped. The formatter writes the same words the parser
 * accepts, so a new event type has to be added to both.
 */
#include "platform/options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/datetime.h"
#include "engine/text_util.h"

namespace wt {

// from_chars takes no sign and no leading space, and a number too large for 64 bits fails. The end
// check refuses trailing characters: "12x" returns false, though `out` already holds 12, so use it
// only on true.
bool parse_u64(std::string_view s, std::uint64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::optional<std::vector<ScriptEvent>> parse_input_script(std::string_view text, std::string& error) {
  std::vector<ScriptEvent> out;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no event.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Counts blank and comment lines too, so the number in an error matches the one an editor shows.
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
      error = "input line " + std::to_string(n) + ": " + printable_text(why);
      return std::nullopt;
    };
    // Frames are not compared with one another: events stay in file order even when their frames
    // go backwards.
    if (!parse_u64(frame_s, e.frame) || e.frame == 0)
      return fail("expected a frame number >= 1, got '" + frame_s + "'");
    if (!(ls >> word)) return fail("missing event after the frame number");
    bool wants_xy = false;
    if (word == "press") e.type = ScriptEvent::Type::press, wants_xy = true;
    else if (word == "release") e.type = ScriptEvent::Type::release, wants_xy = true;
    else if (word == "hold") e.type = ScriptEvent::Type::hold, wants_xy = true;
    else if (word == "back") e.type = ScriptEvent::Type::back;
    else if (word == "pause") e.type = ScriptEvent::Type::pause;
    else if (word == "resume") e.type = ScriptEvent::Type::resume;
    else if (word == "quit") e.type = ScriptEvent::Type::quit;
    else if (word == "video_close") e.type = ScriptEvent::Type::video_close;
    else if (word == "key") {
      e.type = ScriptEvent::Type::key;
      if (!(ls >> e.key)) return fail("key takes a key name");
      // Letters may be written in either case; the event carries the capital.
      if (e.key.size() == 1 && e.key[0] >= 'a' && e.key[0] <= 'z') e.key[0] = static_cast<char>(e.key[0] - 'a' + 'A');
      // These letters are two bytes in UTF-8, so the one-byte test above passes them by. The
      // capital's second byte is 0x20 lower: A4 becomes 84.
      if (e.key == "\xC3\xA4") e.key = "\xC3\x84";
      if (e.key == "\xC3\xB6") e.key = "\xC3\x96";
      if (e.key == "\xC3\xBC") e.key = "\xC3\x9C";
      if (!key_name_valid(e.key)) return fail("unknown key '" + e.key + "' (a letter, enter or delete)");
    } else if (word == "answer") {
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
    // A leftover word is an error, not ignored: "5 back 3" fails with "unexpected '3'".
    std::string extra;
    if (ls >> extra) return fail("unexpected '" + extra + "'");
    out.push_back(e);
  }
  return out;
}

// Gives one line without a newline: frame 12 with a yes answer becomes "12 answer yes".
std::string format_script_event(const ScriptEvent& e) {
  std::string s = std::to_string(e.frame) + " ";
  switch (e.type) {
    case ScriptEvent::Type::press: return s + "press " + number_text(e.x) + " " + number_text(e.y);
    case ScriptEvent::Type::release: return s + "release " + number_text(e.x) + " " + number_text(e.y);
    case ScriptEvent::Type::hold: return s + "hold " + number_text(e.x) + " " + number_text(e.y);
    case ScriptEvent::Type::back: return s + "back";
    case ScriptEvent::Type::answer: return s + (e.yes ? "answer yes" : "answer no");
    case ScriptEvent::Type::pause: return s + "pause";
    case ScriptEvent::Type::video_close: return s + "video_close";
    case ScriptEvent::Type::resume: return s + "resume";
    case ScriptEvent::Type::quit: return s + "quit";
    case ScriptEvent::Type::key: return s + "key " + e.key;
  }
  return s;
}

}  // namespace wt
