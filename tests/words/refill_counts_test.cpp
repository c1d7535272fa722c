// Every theme's refill runs for a German and for any other device, written down from the
// game's word design rather than from the code's own table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/word_select.h"

namespace wt::test {
namespace {

struct RefillRun {
  const char* category;
  const char* language;  // "be" for both, "device" for the device's
  int de, en;            // counts for a German device and for any other
};

const std::vector<std::vector<RefillRun>>& refill_table() {
  static const std::vector<std::vector<RefillRun>> table{
      /* 0 Zoo */ {{"tier", "device", 97, 70}},
      /* 1 Kino */ {{"star", "be", 58, 58}, {"film", "be", 34, 34}, {"film", "device", 19, 21}},
      /* 2 Restaurant */ {{"zutat", "device", 151, 83}, {"speise", "device", 40, 26}},
      /* 3 Bibliothek */ {{"author", "be", 36, 36}, {"buch", "device", 95, 96}},
      /* 4 Sportplatz */ {{"sportler", "be", 25, 25}, {"sport", "device", 66, 51}},
      /* 5 Bahnhof */
      {{"stadt", "be", 3, 3},
       {"sight", "be", 23, 23},
       {"stadt", "device", 21, 21},
       {"sight", "device", 8, 12},
       {"land", "device", 31, 23}},
      /* 6 Disko */ {{"band", "be", 19, 19}, {"lied", "be", 55, 55}},
      /* 7 Musikgeschaeft */ {{"instrument", "device", 76, 50}},
      /* 8 Friseur */ {{"musiker", "be", 46, 46}, {"model", "be", 19, 19}},
      /* 9 Wohnhaus */ {{"haus", "device", 54, 43}},
      /* 10 Gaertnerei */ {{"obst", "device", 35, 35}, {"pflanze", "device", 28, 19}},
      /* 11 Moebelhaus */ {{"moebel", "device", 43, 27}},
  };
  return table;
}

TEST(RefillCounts, EveryThemeByDeviceLanguage) {
  for (const char* device : {"de", "en", "fr"}) {
    const bool german = std::string(device) == "de";
    for (int type = 0; type < 12; ++type) {
      SCOPED_TRACE(std::string("device ") + device + ", type " + std::to_string(type));
      const std::vector<RefillRun>& want = refill_table()[static_cast<std::size_t>(type)];
      const std::vector<DrawnRun> got = refill_runs(type, device);
      ASSERT_EQ(got.size(), want.size());
      std::size_t keys = 0;
      for (std::size_t r = 0; r < want.size(); ++r) {
        const bool both = std::string(want[r].language) == "be";
        EXPECT_EQ(got[r].category, want[r].category) << "run " << r;
        EXPECT_EQ(got[r].language, both ? "be" : german ? "de" : "en") << "run " << r;
        EXPECT_EQ(got[r].count, german ? want[r].de : want[r].en) << "run " << r;
        keys += static_cast<std::size_t>(german ? want[r].de : want[r].en);
      }
      EXPECT_EQ(refill_keys(type, device).size(), keys) << "the refill draws every key of its runs";
    }
  }
}

}  // namespace
}  // namespace wt::test
