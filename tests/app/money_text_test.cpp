// Money figures by language: plain, grouped and shortened, and the choice of the first that fits.
#include <gtest/gtest.h>

#include "core/money_text.h"

namespace wt {
namespace {

TEST(MoneyText, FormsByLanguage) {
  const struct {
    double amount;
    const char* plain;
    const char* en_grouped;
    const char* de_grouped;
    const char* en_short;
    const char* de_short;
  } cases[] = {
      {0, "0", "0", "0", "0", "0"},
      {999, "999", "999", "999", "999", "999"},
      {1000, "1000", "1,000", "1.000", "1K", "1 Tsd."},
      {12345, "12345", "12,345", "12.345", "12.3K", "12,3 Tsd."},
      {999999, "999999", "999,999", "999.999", "999K", "999 Tsd."},  // cut, never rounded up
      {1250000, "1250000", "1,250,000", "1.250.000", "1.25M", "1,25 Mio."},
      {1259999, "1259999", "1,259,999", "1.259.999", "1.25M", "1,25 Mio."},
      {20000000, "20000000", "20,000,000", "20.000.000", "20M", "20 Mio."},
      {123456789012, "123456789012", "123,456,789,012", "123.456.789.012", "123B", "123 Mrd."},
      {4.5e12, "4500000000000", "4,500,000,000,000", "4.500.000.000.000", "4.5T", "4,5 Bio."},
      {9007199254740992, "9007199254740992", "9,007,199,254,740,992", "9.007.199.254.740.992", "9Q", "9 Brd."},
      {1e300, "1e+300", "9,007,199,254,740,992", "9.007.199.254.740.992", "9Q", "9 Brd."},  // beyond exact: the bound
      {-2500, "-2500", "-2,500", "-2.500", "-2.5K", "-2,5 Tsd."},
      {1234.5, "1234.50", "1,234.50", "1.234,50", "1.23K", "1,23 Tsd."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    if (c.amount < 1e20) {
      EXPECT_EQ(money_text(c.amount, "en", MoneyForm::plain), c.plain);
    }
    EXPECT_EQ(money_text(c.amount, "en", MoneyForm::grouped), c.en_grouped);
    EXPECT_EQ(money_text(c.amount, "de", MoneyForm::grouped), c.de_grouped);
    EXPECT_EQ(money_text(c.amount, "en", MoneyForm::shortened), c.en_short);
    EXPECT_EQ(money_text(c.amount, "de", MoneyForm::shortened), c.de_short);
    // Any language without rules of its own writes as English does.
    EXPECT_EQ(money_text(c.amount, "fr", MoneyForm::shortened), c.en_short);
  }
}

TEST(MoneyText, FirstFormThatFitsWins) {
  // One unit per character stands in for a font.
  const auto width = [](const std::string& s) { return static_cast<double>(s.size()); };
  EXPECT_EQ(fitted_money_text(123456, "de", 6, width), "123456");  // the plain figure while it fits
  EXPECT_EQ(fitted_money_text(123456, "de", 5, width), "123 Tsd.") << "too wide for 5, shortened, even if longer";
  EXPECT_EQ(fitted_money_text(1234567, "de", 20, width), "1.234.567");  // a million and more: grouped
  EXPECT_EQ(fitted_money_text(1234567, "de", 8, width), "1,23 Mio.");
  EXPECT_EQ(fitted_money_text(1234567, "en", 5, width), "1.23M");
  EXPECT_EQ(fitted_money_text(1234567, "en", 1, width), "1.23M") << "the shortest form when nothing fits";
}

}  // namespace
}  // namespace wt
