/*
 * Turns a round snapshot into a short ini text and back, and keeps that text in the save folder.
 * For writing, each field becomes a text in the fixed key order, and a check over those texts
 * closes the file. Reading runs the other way and gives up at the first problem: size, wholeness,
 * missing keys, check, version, save id, then the range of each value. A snapshot comes out only
 * when all of these pass, so a damaged file or one from another save gives no round at all instead
 * of a partly filled one.
 */
#include "storage/round_snapshot.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/game.h"
#include "engine/text_util.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"

namespace wt {

namespace {

constexpr std::string_view section = "Round";
// Compared exactly on reading: a file with another version text is refused, not converted.
constexpr std::string_view version = "1";
constexpr std::string_view check_key = "Check";
// Every key but the check, in the order written; the check covers them in this order.
constexpr std::array<std::string_view, 24> keys{
    "Version",       "SaveId", "Phase",      "Phrase",  "Theme",      "Category",    "Subcategory", "Uncovered",
    "LettersUsed",   "Moves",  "RoundMoney", "Charges", "WheelLevel", "PricePaid",   "FreeVowel",   "TypedAnswer",
    "CountdownLeft", "Won",    "Paid",       "Spin",    "SpinStop",   "SpinSegment", "SpinOutcome", "SpinAmount"};
// Far above anything play reaches; a value beyond is not a round's.
constexpr double most_money = 1e15;
// Also the upper bound of the wheel level and of the countdown.
constexpr double most_moves = 1000;

// The position of a name is the number of its RoundSnapshot::Phase value, cast both ways, so a new
// phase must take the same place here as in the enum.
constexpr std::array<std::string_view, 5> phase_names{"ready_to_spin", "choosing_consonant", "buying_vowel", "solving",
                                                      "judged"};
// Tied by position to RoundSnapshot::SpinOutcome in the same way.
constexpr std::array<std::string_view, 4> outcome_names{"amount", "free_vowel", "extra_moves", "spin_again"};

std::filesystem::path snapshot_path(const Game& game) { return game.files.save(round_snapshot_file); }

// '%', '"', control characters and every byte above ASCII as %XX (and ',' in an item of a
// list), so that any text gives a whole file; everything else as it stands.
std::string escaped(std::string_view text, bool list_item = false) {
  // '%' itself is escaped, which keeps the step reversible: "5%" becomes "5%25", and a letter of
  // the two UTF-8 bytes C3 A4 becomes "%C3%A4".
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative, and the shift below would index
    // before the start of the hex table.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '%' || c == '"' || c < 0x20 || c >= 0x7f || (list_item && c == ',')) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Reverses escaped() for both plain texts and list items; a '%' without two hex digits after it
// makes the whole text unreadable.
std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: "%4" has size 2, so at i = 0 it fails, while "%41" has size 3 and
    // passes.
    if (i + 2 >= text.size()) return std::nullopt;
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, v, 16);
    // Parsing stops at the first character that is no hex digit, so "%4G" ends one short of the
    // expected place and is refused.
    if (ec != std::errc{} || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(v);
    i += 2;
  }
  return out;
}

// The shortest text that reads back as the same double.
std::string exact_number(double v) {
  // Shortest form means an exponent where that saves characters: a million is written as 1e+06.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

// The whole text must be one number within lo and hi, both included.
std::optional<double> number_in(std::string_view text, double lo, double hi) {
  double v = 0;
  const auto [end, ec] = decimal_from_chars(text.data(), text.data() + text.size(), v);
  // NaN compares false with both bounds and would slip through them, hence the separate test for a
  // finite value.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v) || v < lo || v > hi)
    return std::nullopt;
  return v;
}

std::optional<int> whole_in(std::string_view text, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Empty text, trailing characters such as "12a" and values too large for int all end here.
  if (ec != std::errc{} || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

template <std::size_t N>
std::optional<std::size_t> name_index(const std::array<std::string_view, N>& names, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) return i;
  return std::nullopt;
}

// Items must not be empty: a comma is added only once something has been written, so an empty
// first item would vanish. value_texts drops empty letters before calling this.
std::string joined_list(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return out;
}

std::vector<std::string_view> split_list(std::string_view text) {
  std::vector<std::string_view> out;
  // Without this, an empty text would give one empty item, and a round with no uncovered tile
  // would be refused on reading.
  if (text.empty()) return out;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    // The text after the last comma counts as an item even when empty, so "3," gives "3" and "",
    // and the callers refuse the second.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// The values as written, in the order of `keys`.
std::vector<std::string> value_texts(const std::string& save_id, const RoundSnapshot& s) {
  std::vector<std::string> uncovered, letters;
  for (int t : s.uncovered) uncovered.push_back(std::to_string(t));
  for (const std::string& l : s.letters_used)
    if (!l.empty()) letters.push_back(escaped(l, /*list_item=*/true));
  const std::string letters_text = joined_list(letters);
  // Without a fixed spin the defaults are written, because the reader demands every key; with Spin
  // at 0 it ignores the other spin values.
  const RoundSnapshot::FixedSpin spin = s.spin.value_or(RoundSnapshot::FixedSpin{});
  // Values are matched to keys by index alone, so a field added or moved here needs the same
  // change in keys.
  return {std::string(version),
          save_id,
          std::string(phase_names[static_cast<std::size_t>(s.phase)]),
          escaped(s.phrase),
          std::to_string(s.theme),
          escaped(s.category),
          escaped(s.subcategory),
          joined_list(uncovered),
          letters_text,
          exact_number(s.moves_left),
          exact_number(s.round_money),
          exact_number(s.charges),
          exact_number(s.wheel_level),
          exact_number(s.price_paid),
          s.free_vowel ? "1" : "0",
          escaped(s.typed_answer),
          exact_number(s.countdown_left),
          s.won ? "1" : "0",
          exact_number(s.paid),
          s.spin ? "1" : "0",
          exact_number(spin.stop_angle),
          std::to_string(spin.segment),
          std::string(outcome_names[static_cast<std::size_t>(spin.outcome)]),
          exact_number(spin.amount)};
}

// What the check covers: every line before it, as written.
std::string checked_text(const std::vector<std::string>& values) {
  // Quotes and section header are left out: 12 moves count as the line Moves=12. Reading builds
  // the same text from the parsed values.
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) out.append(keys[i]).append("=").append(values[i]).append("\n");
  return out;
}

std::string snapshot_check(const CheckWords& w, const std::vector<std::string>& values) {
  return check_value(w, checked_text(values), w.round_snapshot);
}

// Commas separate the letters; a "%2C" inside one is its own comma.
std::optional<std::vector<std::string>> letters_from(std::string_view text) {
  // The split comes before the unescaping; the other way round, an escaped comma would cut its
  // letter in two.
  std::vector<std::string> out;
  for (std::string_view item : split_list(text)) {
    std::optional<std::string> letter = unescaped(item);
    // The limit of 8 is in bytes after unescaping, not in characters.
    if (!letter || letter->empty() || letter->size() > 8) return std::nullopt;
    out.push_back(std::move(*letter));
  }
  return out;
}

}  // namespace

// The values stand between quotes without further treatment, which works because the free texts
// were escaped in value_texts; save_id goes in as given.
std::string round_snapshot_text(const CheckWords& checks, std::string_view save_id, const RoundSnapshot& snapshot) {
  const std::vector<std::string> values = value_texts(std::string(save_id), snapshot);
  std::string out;
  out.append("[").append(section).append("]\n");
  for (std::size_t i = 0; i < keys.size(); ++i) out.append(keys[i]).append("=\"").append(values[i]).append("\"\n");
  out.append(check_key).append("=\"").append(snapshot_check(checks, values)).append("\"\n");
  return out;
}

// Returns an empty string for a good snapshot, else the reason for the log. `out` may be null to
// judge only, and is left untouched on any failure.
std::string round_snapshot_problem(const CheckWords& checks, std::string_view text, std::string_view save_id,
                                   RoundSnapshot* out) {
  if (text.size() > round_snapshot_limit) return "larger than a snapshot can be";
  if (!whole_ini_text(text)) return "not a whole file";
  const IniFile ini = IniFile::parse(text);
  // Filled in the order of keys, so index 0 is the version and index 1 the save id.
  std::vector<std::string> values;
  for (std::string_view key : keys) {
    const std::optional<std::string> v = ini.get(section, key);
    if (!v) return "the key " + std::string(key) + " is missing";
    values.push_back(*v);
  }
  const std::optional<std::string> check = ini.get(section, check_key);
  if (!check) return "the check is missing";
  // Runs on the raw texts before any is interpreted, so damage is reported as a failed check and
  // not as some odd value.
  if (*check != snapshot_check(checks, values)) return "its check fails";
  if (values[0] != version) return "a format this game does not know";
  if (values[1] != save_id) return "it belongs to another save";

  RoundSnapshot s;
  // Takes names from keys only; for another name it falls back to the version text.
  const auto at = [&](std::string_view key) -> const std::string& {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return values[i];
    return values[0];
  };
  const auto phase = name_index(phase_names, at("Phase"));
  if (!phase) return "an unknown phase";
  s.phase = static_cast<RoundSnapshot::Phase>(*phase);
  const auto phrase = unescaped(at("Phrase")), category = unescaped(at("Category")),
             subcategory = unescaped(at("Subcategory")), typed = unescaped(at("TypedAnswer"));
  // Only the phrase must have content; the labels and the typed answer may be empty.
  if (!phrase || phrase->empty() || !category || !subcategory || !typed) return "a text that cannot be read";
  s.phrase = *phrase;
  s.category = *category;
  s.subcategory = *subcategory;
  s.typed_answer = *typed;
  const auto theme = whole_in(at("Theme"), 0, 11);
  if (!theme) return "a theme out of range";
  s.theme = *theme;
  // Tiles must rise strictly, which also rules out duplicates: "3,7" passes, "3,3" and "7,3" fail
  // at the second item. Starting at -1 lets tile 0 come first.
  int last = -1;
  for (std::string_view item : split_list(at("Uncovered"))) {
    const auto t = whole_in(item, 0, round_snapshot_tiles - 1);
    if (!t || *t <= last) return "an uncovered tile out of range or out of order";
    s.uncovered.push_back(last = *t);
  }
  auto letters = letters_from(at("LettersUsed"));
  if (!letters) return "a letter that cannot be read";
  s.letters_used = std::move(*letters);
  // The level starts at 1, the other numbers at 0.
  const auto moves = number_in(at("Moves"), 0, most_moves), money = number_in(at("RoundMoney"), 0, most_money),
             charges = number_in(at("Charges"), 0, most_money), level = number_in(at("WheelLevel"), 1, most_moves),
             price = number_in(at("PricePaid"), 0, most_money),
             countdown = number_in(at("CountdownLeft"), 0, most_moves), paid = number_in(at("Paid"), 0, most_money);
  if (!moves || !money || !charges || !level || !price || !countdown || !paid) return "a number out of range";
  s.moves_left = *moves;
  s.round_money = *money;
  s.charges = *charges;
  s.wheel_level = *level;
  s.price_paid = *price;
  s.countdown_left = *countdown;
  s.paid = *paid;
  const auto flag = [&](std::string_view key) -> std::optional<bool> {
    if (at(key) == "0") return false;
    if (at(key) == "1") return true;
    return std::nullopt;
  };
  const auto free_vowel = flag("FreeVowel"), won = flag("Won"), spin = flag("Spin");
  if (!free_vowel || !won || !spin) return "a switch that is neither 0 nor 1";
  s.free_vowel = *free_vowel;
  s.won = *won;
  if (*spin) {
    RoundSnapshot::FixedSpin f;
    // The stop angle may be negative or go beyond a full turn.
    const auto stop = number_in(at("SpinStop"), -1e9, 1e9), amount = number_in(at("SpinAmount"), 0, most_money);
    const auto segment = whole_in(at("SpinSegment"), 0, 11);
    const auto outcome = name_index(outcome_names, at("SpinOutcome"));
    if (!stop || !amount || !segment || !outcome) return "a fixed spin out of range";
    f.stop_angle = *stop;
    f.amount = *amount;
    f.segment = *segment;
    f.outcome = static_cast<RoundSnapshot::SpinOutcome>(*outcome);
    s.spin = f;
  }
  if (out) *out = std::move(s);
  return "";
}

SaveAction& add_round_snapshot(SaveAction& action, const RoundSnapshot& snapshot) {
  Game& game = action.game();
  // A save from before the ids gets its own now, written with the first file that carries it.
  if (!valid_save_id(game.state.save_id)) {
    // The id is set before the snapshot text is built, since that text carries it; the player data
    // joins the same action so that both hold the same id.
    game.state.save_id = new_save_id();
    action.player();
  }
  return action.file(snapshot_path(game), round_snapshot_text(check_words(game), game.state.save_id, snapshot));
}

bool write_round_snapshot(Game& game, const RoundSnapshot& snapshot) {
  SaveAction action(game, "round snapshot");
  return add_round_snapshot(action, snapshot).commit();
}

std::optional<RoundSnapshot> read_round_snapshot(Game& game) {
  const std::string save_id = game.state.save_id;
  const CheckWords checks = check_words(game);
  // The judge may run on more than one text. "-" records that the first was good, so a later
  // problem does not get logged as the file's own.
  std::string why;  // of the file itself, the first text judged
  const Files::PlayerRead r =
      game.files.read_player_file(snapshot_path(game), round_snapshot_limit, [&](std::string_view text) {
        std::string problem = round_snapshot_problem(checks, text, save_id);
        if (why.empty()) why = problem.empty() ? "-" : problem;
        return problem.empty();
      });
  if (!why.empty() && why != "-")
    game.log("Storage: round_snapshot.ini ignored: " + why + "; kept aside as round_snapshot.ini.bad");
  log_storage_notes(game);
  // An unreadable outcome still goes on when it brought bytes; they are judged again below.
  if (r.bytes.empty() || (r.outcome != ReadOutcome::ok && r.outcome != ReadOutcome::unreadable)) return std::nullopt;
  RoundSnapshot s;
  // The judge above passed no target, so this second run is the one that fills the snapshot.
  if (!round_snapshot_problem(checks, r.bytes, save_id, &s).empty()) return std::nullopt;
  return s;
}

void remove_round_snapshot(Game& game) {
  const std::filesystem::path p = snapshot_path(game);
  std::filesystem::path bak = p;
  // Appended to the full file name, not put in place of the extension. The good copy is removed as
  // well, so the round does not survive in it.
  bak += std::string(Files::good_copy_suffix);
  Files::remove(p);
  Files::remove(bak);
}

}  // namespace wt
