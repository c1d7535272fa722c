// The game's own draws and distances: the same numbers on every standard library and
// processor. The pinned streams below fail when a draw's arithmetic changes; the suite also
// runs on aarch64 (scripts/test-arm), where they must come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "engine/portable_geometry.h"
#include "engine/portable_random.h"
#include "engine/text_util.h"

namespace wt {
namespace {

TEST(PortableRandom, DrawsStayInTheirRangeAndReachEveryValue) {
  std::mt19937_64 e(7);
  struct Case {
    std::int64_t lo, hi;
  };
  for (const Case c : {Case{0, 0}, Case{0, 1}, Case{-3, 3}, Case{0, 2}, Case{5, 16}, Case{-1000000, -999990}}) {
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < 4000; ++i) {
      const std::int64_t v = draw_int(e, c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      ++seen[v];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
  }
  EXPECT_EQ(draw_int(e, 4, 4), 4);
  EXPECT_EQ(draw_int(e, 4, 2), 4) << "an empty range gives its low end";
  // The widest range takes the engine's bits as they come.
  std::mt19937_64 a(3), b(3);
  const auto min = std::numeric_limits<std::int64_t>::min(), max = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(static_cast<std::uint64_t>(draw_int(a, min, max)), b());
  for (int i = 0; i < 10000; ++i) {
    const double u = draw_unit(e);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const double r = draw_real(e, -220, 220);
    ASSERT_GE(r, -220.0);
    ASSERT_LT(r, 220.0);
  }
}

// Every value equally likely: a range that does not divide 2^64 evenly is where a plain
// remainder would lean (here far too little to see, so the test counts a small range's
// frequencies against a chi-square bound that a fair die passes all but once in 10^4 runs).
TEST(PortableRandom, WholeNumbersAndShufflesAreEvenlySpread) {
  std::mt19937_64 e(11);
  constexpr int n = 7, draws = 70000;
  std::array<int, n> count{};
  for (int i = 0; i < draws; ++i) ++count[static_cast<std::size_t>(draw_int(e, 0, n - 1))];
  double chi = 0;
  for (int c : count) chi += (c - draws / n) * (c - draws / n) / static_cast<double>(draws / n);
  EXPECT_LT(chi, 27.9) << "chi-square of 6 degrees of freedom";

  // Every order of four elements, about equally often.
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 24000; ++i) {
    std::vector<int> v{0, 1, 2, 3};
    draw_shuffle(v.begin(), v.end(), e);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3})) << "a permutation";
    ++orders[v];
  }
  EXPECT_EQ(orders.size(), 24u);
  for (const auto& [order, times] : orders) {
    EXPECT_GT(times, 800);
    EXPECT_LT(times, 1200);
  }
  std::vector<int> empty, one{5};
  draw_shuffle(empty.begin(), empty.end(), e);
  draw_shuffle(one.begin(), one.end(), e);
  EXPECT_EQ(one, std::vector<int>{5});
}

// The streams a seed gives, pinned: the same on every device, so a recorded session replays.
TEST(PortableRandom, ASeedGivesTheSameStreamEverywhere) {
  std::mt19937_64 e(1);
  std::vector<std::int64_t> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(draw_int(e, 0, 9));
  EXPECT_EQ(ints, (std::vector<std::int64_t>{8, 2, 0, 6, 4, 9, 8, 5}));
  std::vector<double> reals;
  for (int i = 0; i < 3; ++i) reals.push_back(draw_real(e, 150, 1150));
  EXPECT_EQ(reals, (std::vector<double>{0x1.67ec6f5e612d5p+9, 0x1.889d988fcbdddp+9, 0x1.dee808ff55178p+7}));
  std::vector<int> deck(10);
  std::iota(deck.begin(), deck.end(), 0);
  draw_shuffle(deck.begin(), deck.end(), e);
  EXPECT_EQ(deck, (std::vector<int>{1, 6, 8, 2, 4, 7, 0, 9, 5, 3}));
}

TEST(PortableGeometry, DistancesAreCloseToTheTrueOnesAndExactWhereTheyCanBe) {
  EXPECT_EQ(portable_hypot(3, 4), 5);
  EXPECT_EQ(portable_hypot(-5, 12), 13);
  EXPECT_EQ(portable_hypot(0, -7.5), 7.5);
  EXPECT_EQ(portable_hypot(0, 0), 0);
  // Far outside the squares' range, scaled instead of overflowing or vanishing.
  EXPECT_DOUBLE_EQ(portable_hypot(3e300, 4e300), 5e300);
  EXPECT_DOUBLE_EQ(portable_hypot(3e-300, 4e-300), 5e-300);
  EXPECT_EQ(portable_hypot(std::numeric_limits<double>::infinity(), std::nan("")),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(portable_hypot(std::nan(""), 1)));
  // Within a couple of units in the last place of the library's answer over the game's range.
  std::mt19937_64 e(5);
  for (int i = 0; i < 100000; ++i) {
    const double x = draw_real(e, -3000, 3000), y = draw_real(e, -3000, 3000);
    const double want = std::hypot(x, y), got = portable_hypot(x, y);
    ASSERT_LE(std::fabs(got - want), 2 * (std::nextafter(want, INFINITY) - want)) << x << ", " << y;
  }
}

// Numbers read from text: where the library has std::from_chars for doubles (libstdc++), ours
// takes the same characters and gives the same value and error.
TEST(PortableText, DecimalsReadAsFromCharsReadsThem) {
  for (const std::string text : {"12",
                                 "-0.5",
                                 "0",
                                 "-0",
                                 "1e5",
                                 "2.5E-3",
                                 "1e",
                                 "1e+",
                                 "7e-x",
                                 ".5",
                                 "5.",
                                 ".",
                                 "-",
                                 "+1",
                                 " 1",
                                 "0x10",
                                 "inf",
                                 "-Infinity",
                                 "nan",
                                 "INFx",
                                 "1e400",
                                 "-1e400",
                                 "1e-400",
                                 "4.9e-324",
                                 "12abc",
                                 "1.2.3",
                                 "",
                                 "123456789012345678901234567890",
                                 "0.1",
                                 "2.2250738585072014e-308",
                                 "9007199254740993"}) {
    double want = 42, got = 42;
    const auto w = std::from_chars(text.data(), text.data() + text.size(), want);
    const auto g = decimal_from_chars(text.data(), text.data() + text.size(), got);
    EXPECT_EQ(g.ec, w.ec) << '"' << text << '"';
    EXPECT_EQ(g.ptr - text.data(), w.ptr - text.data()) << '"' << text << '"';
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << text;
    } else {
      EXPECT_EQ(got, want) << '"' << text << '"';
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << '"' << text << '"';
    }
  }
}

// The game's course draws only through its own code: a standard distribution, shuffle or hypot
// in the game's sources would part the devices again. The SDL canvas may use them (its pixels
// are not the game's course, and they are compared per renderer anyway).
TEST(PortableRandom, TheGameUsesNoStandardDistributionShuffleOrHypot) {
  const char* source = std::getenv("WT_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "WT_SOURCE_DIR names the repository";
  const std::filesystem::path src = std::filesystem::path(source) / "src";
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  const std::vector<std::string> forbidden{"_distribution", "std::shuffle", "std::sample", "std::random_shuffle",
                                           "hypot("};
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    const std::string rel = std::filesystem::relative(path, src).generic_string();
    if (rel.rfind("platform/sdl/", 0) == 0 || rel.rfind("engine/portable_", 0) == 0) continue;
    ++files;
    std::ifstream in(path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      for (const std::string& f : forbidden)
        for (auto at = line.find(f); at != std::string::npos; at = line.find(f, at + 1))
          if (f != "hypot(" || at < 9 || line.compare(at - 9, 9, "portable_") != 0)
            ADD_FAILURE() << rel << ":" << n << ": " << line;
  }
  EXPECT_GT(files, 100) << "the game's sources were found";
}

}  // namespace
}  // namespace wt
