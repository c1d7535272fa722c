// Shared helpers: easing curves, string_split, the text form of numbers, files, input scripts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/headless/folder_data.h"
#include "engine/easing.h"
#include "engine/files.h"
#include "app/command_line.h"
#include "platform/options.h"
#include "engine/text_util.h"

namespace wt {
namespace {

// Penner's equations in their original (t, b, c, d) form with b = 0, c = 1, d = 1, written
// out independently of the game's code.
double penner(int curve, double t) {
  const double PI = 3.14159265358979323846;
  const double b = 0, c = 1, d = 1;
  auto bounce_out = [&](double t2) {
    if ((t2 /= d) < (1 / 2.75)) return c * (7.5625 * t2 * t2) + b;
    if (t2 < (2 / 2.75)) {
      t2 -= (1.5 / 2.75);
      return c * (7.5625 * t2 * t2 + .75) + b;
    }
    if (t2 < (2.5 / 2.75)) {
      t2 -= (2.25 / 2.75);
      return c * (7.5625 * t2 * t2 + .9375) + b;
    }
    t2 -= (2.625 / 2.75);
    return c * (7.5625 * t2 * t2 + .984375) + b;
  };
  switch (curve) {
    case 0: return c * t / d + b;
    case 1: return -c * std::cos(t / d * (PI / 2)) + c + b;
    case 2: return c * std::sin(t / d * (PI / 2)) + b;
    case 3: return -c / 2 * (std::cos(PI * t / d) - 1) + b;
    case 4: t /= d; return c * t * t + b;
    case 5: t /= d; return -c * t * (t - 2) + b;
    case 6:
      if ((t /= d / 2) < 1) return c / 2 * t * t + b;
      --t;
      return -c / 2 * (t * (t - 2) - 1) + b;
    case 7: t /= d; return c * t * t * t + b;
    case 8: t = t / d - 1; return c * (t * t * t + 1) + b;
    case 9:
      if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
      t -= 2;
      return c / 2 * (t * t * t + 2) + b;
    case 10: t /= d; return c * t * t * t * t + b;
    case 11: t = t / d - 1; return -c * (t * t * t * t - 1) + b;
    case 12:
      if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
      t -= 2;
      return -c / 2 * (t * t * t * t - 2) + b;
    case 13: t /= d; return c * t * t * t * t * t + b;
    case 14: t = t / d - 1; return c * (t * t * t * t * t + 1) + b;
    case 15:
      if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
      t -= 2;
      return c / 2 * (t * t * t * t * t + 2) + b;
    case 16: return c * std::pow(2, 10 * (t / d - 1)) + b;
    case 17: return c * (-std::pow(2, -10 * t / d) + 1) + b;
    case 18:
      if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
      --t;
      return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
    case 19: t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b;
    case 20: t = t / d - 1; return c * std::sqrt(1 - t * t) + b;
    case 21:
      if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
      t -= 2;
      return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
    case 22: {
      double s = 1.70158;
      t /= d;
      return c * t * t * ((s + 1) * t - s) + b;
    }
    case 23: {
      double s = 1.70158;
      t = t / d - 1;
      return c * (t * t * ((s + 1) * t + s) + 1) + b;
    }
    case 24: {
      double s = 1.70158 * 1.525;
      if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
      t -= 2;
      return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
    }
    case 25: {
      double p = d * .3, s = p / 4;
      t = t / d - 1;
      return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    }
    case 26: {
      double p = d * .3, s = p / 4;
      t /= d;
      return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
    }
    case 27: {
      double p = d * (.3 * 1.5), s = p / 4;
      if ((t /= d / 2) < 1) {
        t -= 1;
        return -.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
      }
      t -= 1;
      return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * .5 + c + b;
    }
    case 28: return c - bounce_out(d - t) + b;
    case 29: return bounce_out(t);
    case 30:
      if (t < d / 2) return (c - bounce_out(d - t * 2)) * .5 + b;
      return bounce_out(t * 2 - d) * .5 + c * .5 + b;
  }
  return NAN;
}

TEST(Easing, EveryCurveMatchesPennersEquationsInsideAndIsExactAtTheEnds) {
  // 0.5 is included because the in-out curves switch halves there.
  const double inputs[] = {0.05, 0.2, 0.33, 0.5, 0.61, 0.75, 0.9, 0.99};
  for (int curve = 0; curve < ease_count; ++curve) {
    SCOPED_TRACE("curve " + std::to_string(curve));
    for (double t : inputs) EXPECT_NEAR(ease(curve, t), penner(curve, t), 1e-9) << "t=" << t;
    // Exact equality, unlike the tolerance inside: input at or below 0 must give 0 itself, and
    // input at or above 1 must give 1 itself, however far outside it lies.
    for (double t : {0.0, -0.5, -100.0}) EXPECT_EQ(ease(curve, t), 0.0);
    for (double t : {1.0, 1.5, 100.0}) EXPECT_EQ(ease(curve, t), 1.0);
  }
}

TEST(Easing, KnownValues) {
  EXPECT_NEAR(ease(ease_sine_inout, 0.25), (1 - std::cos(M_PI / 4)) / 2, 1e-12);
  EXPECT_NEAR(ease(ease_back_out, 0.5), 1.0876975, 1e-6);     // overshoot 1.70158
  EXPECT_NEAR(ease(ease_back_inout, 0.75), 1.0996818, 1e-6);  // overshoot 2.5949095
  EXPECT_NEAR(ease(ease_bounce_out, 0.5), 0.765625, 1e-12);
}

// A text with n separators gives n + 1 pieces, so leading, trailing and doubled separators yield
// empty ones and an empty text yields one empty piece. A longer separator counts only as a whole.
TEST(StringSplit, KeepsEmptyPiecesAndWholeText) {
  struct Case {
    const char* text;
    const char* sep;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a|b|c", "|", {"a", "b", "c"}},
      {"a||b", "|", {"a", "", "b"}},
      {"|a|", "|", {"", "a", ""}},
      {"", "|", {""}},
      {"no separator", "|", {"no separator"}},
      {"1 2  3", " ", {"1", "2", "", "3"}},
      {"a::b", "::", {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(string_split(c.text, c.sep), c.pieces) << c.text;
}

TEST(NumberText, WholeNumbersWithoutPointOthersWithTwoDecimals) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{300, "300"},     {0, "0"},
               {-0.0, "0"},      {10.5, "10.50"},
               {-2.25, "-2.25"}, {1e12, "1000000000000"},
               {0.004, "0.00"},  {123.456, "123.46"},
               {-7, "-7"}};
  for (const auto& c : cases) EXPECT_EQ(number_text(c.v), c.text) << c.v;
  double out = 0;
  EXPECT_TRUE(parse_number("10.50", out));
  EXPECT_EQ(out, 10.5);
  EXPECT_FALSE(parse_number("12abc", out));
  EXPECT_FALSE(parse_number("", out));
  EXPECT_FALSE(parse_number("nan", out));
}

TEST(Files, IniRoundTripKeepsOrderAndStripsQuotes) {
  // Packs the awkward forms into one text: a byte order mark before the first section, a CRLF
  // ending, spaces around the equals sign, values with and without quotes, a comment, and a
  // section that comes twice. The second [A] adds to the first, so its x = 3 replaces 1 while y
  // stays.
  IniFile ini = IniFile::parse("\xEF\xBB\xBF[A]\nx = \"1\"\r\ny=two\n; comment\n[B]\nz=\"a b\"\n[A]\nx=3\n");
  EXPECT_EQ(ini.get_string("A", "x", ""), "3");
  EXPECT_EQ(ini.get_string("A", "y", ""), "two");
  EXPECT_EQ(ini.get_real("B", "z", -1), -1) << "not a number";
  EXPECT_EQ(ini.get_string("B", "z", ""), "a b");
  // The value holds a quote and a line break. Written as it is, it would end early and start a new
  // key; both characters are dropped, so the rest is read back as one value.
  ini.set("B", "w", "evil\"\ninjected=1");
  IniFile again = IniFile::parse(ini.serialize());
  EXPECT_EQ(again.get_string("B", "w", ""), "evilinjected=1") << "a value cannot break out of its line";
  EXPECT_FALSE(again.has("B", "injected"));
  EXPECT_EQ(again.sections().size(), 2u);
}

TEST(Files, AtomicWriteReplacesWholeAndSealedMapsRejectTampering) {
  const auto dir = std::filesystem::temp_directory_path() / ("wt_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto f = dir / "a.ini";
  ASSERT_TRUE(write_file_atomic(f, "one"));
  ASSERT_TRUE(write_file_atomic(f, "two"));
  EXPECT_EQ(read_file(f).value(), "two");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.ini.tmp"));

  StoreKey key{};
  key[0] = 7;
  const FolderData shipped(dir);
  Files files(shipped, dir, key);
  nlohmann::json m = {{"n", 3.5}, {"t", "Zoo"}, {"l", {"a", "b"}}};
  ASSERT_TRUE(files.write_map(dir / "m.ini", m));
  EXPECT_EQ(files.read_map(dir / "m.ini").value(), m);
  std::string bytes = read_file(dir / "m.ini").value();
  bytes[bytes.size() / 2] ^= 1;
  ASSERT_TRUE(write_file_atomic(dir / "m.ini", bytes));
  EXPECT_EQ(files.read_map(dir / "m.ini").value(), m) << "a flipped bit: the last good copy is put back";
  EXPECT_EQ(read_file(dir / "m.ini.bad"), bytes) << "and the damaged file kept aside";
  ASSERT_TRUE(write_file_atomic(dir / "m.ini", bytes));
  std::filesystem::remove(dir / "m.ini.bak");
  EXPECT_FALSE(files.read_map(dir / "m.ini").has_value()) << "without a good copy it reads as missing";
  StoreKey other{};
  ASSERT_TRUE(files.write_map(dir / "m2.ini", m));
  EXPECT_FALSE(Files(shipped, dir, other).read_map(dir / "m2.ini").has_value());
  EXPECT_FALSE(open_map("short", key).has_value());
  std::filesystem::remove_all(dir);
}

TEST(InputScript, ParsesEventsAndNamesTheBadLine) {
  std::string err;
  auto ev = parse_input_script(
      "# a session\n10 press 720 2400\n11 hold 700 2300 # drag\n\n12 release 700 2300\n"
      "20 back\n21 answer no\n30 pause\n40 resume\n",
      err);
  ASSERT_TRUE(ev.has_value()) << err;
  ASSERT_EQ(ev->size(), 7u);
  EXPECT_EQ((*ev)[0].type, ScriptEvent::Type::press);
  EXPECT_EQ((*ev)[0].x, 720);
  EXPECT_EQ((*ev)[4].yes, false);
  for (const auto& e : *ev) {
    auto back = parse_input_script(format_script_event(e), err);
    ASSERT_TRUE(back && back->size() == 1);
    EXPECT_EQ((*back)[0].frame, e.frame);
    EXPECT_EQ((*back)[0].type, e.type);
  }
  const char* bad[] = {"1 press 10", "x press 1 2", "0 back", "5 jump", "5 press 1 2 3", "5 answer maybe"};
  for (const char* b : bad) {
    std::string text = std::string("1 back\n") + b + "\n";
    EXPECT_FALSE(parse_input_script(text, err).has_value()) << b;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  }
}

TEST(Options, RejectsBadArgumentsWithAMessage) {
  std::string err;
  auto o = parse_options({"--headless", "--frames", "5", "--display", "1536x2048", "--os", "android", "--lang", "DE",
                          "--clock", "2016-03-05T14:07:09", "--seed", "9"},
                         err);
  ASSERT_TRUE(o.has_value()) << err;
  EXPECT_EQ(*o->frames, 5u);
  EXPECT_EQ(*o->display_w, 1536);
  EXPECT_EQ(o->os, OsType::android);
  EXPECT_EQ(o->lang, "de");
  EXPECT_NEAR(*o->clock, 42434 + (14 * 3600 + 7 * 60 + 9) / 86400.0, 1e-9);
  const std::vector<std::vector<std::string>> bad = {{"--frames"},          {"--frames", "-1"},
                                                     {"--display", "1080"}, {"--os", "windows"},
                                                     {"--lang", "deu"},     {"--clock", "2016-02-30T00:00:00"},
                                                     {"--bogus"},           {"--seed", "x"}};
  for (const auto& b : bad) {
    err.clear();
    EXPECT_FALSE(parse_options(b, err).has_value()) << b[0];
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace wt
