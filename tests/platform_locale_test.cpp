/*
 * Checks how a locale name becomes a pair of separators and how numbers are written with them. The
 * name comes either straight from a test or from the environment variables, and the resulting
 * format is either passed to the formatting call or kept as process-wide state that n0, n1 and
 * write_short_amount read. Tests that touch that shared state hold a LocaleEnv, whose destructor
 * puts both the variables and the process format back. A change to the variables takes effect
 * through reset_number_format_from_environment, so the reset follows setenv.
 */
#include "platform/locale.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

using ac::NumberFormat;

// These are the UTF-8 bytes of U+202F, the narrow no-break space expected in French numbers.
// Russian and Polish are expected to use U+00A0 below, so the two are not interchangeable.
const std::string kNnbsp = "\xE2\x80\xAF";
const std::string kNbsp = "\xC2\xA0";

// Sets or clears the locale variables for one test and puts the old ones back afterwards.
class LocaleEnv {
 public:
  // Each value is copied into a string because the pointer from getenv need not survive a later
  // setenv or unsetenv. An empty optional means the variable was unset, which the destructor keeps
  // apart from one set to an empty string.
  LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kNames[i]);
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(kNames[i]);
    }
  }
  ~LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
    // Runs after the variables are restored; any earlier and the process format would be read from
    // the test's values.
    ac::reset_number_format_from_environment();
  }
  // saved_ and both loops share this index and the count of 3, so another name means changing all
  // of them.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

 private:
  std::optional<std::string> saved_[3];
};

TEST(Locale, DeviceLocaleComesFromLcAllThenLcNumericThenLang) {
  struct Case {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    const char* expected_name;
    const char* expected_n0;  // of 1234567
  };
  // The literals are split after a hex escape because the escape takes in every hex digit that
  // follows: "\xAF234" would be read as one oversized character.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "C", "1,234,567"},
      {nullptr, nullptr, "C.UTF-8", "C.UTF-8", "1,234,567"},
      {nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8", "1.234.567"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567"},
      {"ru_RU.UTF-8", "fr_FR", "de_DE", "ru_RU.UTF-8", "1\xC2\xA0" "234\xC2\xA0" "567"},
      // An empty variable counts as unset.
      {"", "", "it_IT", "it_IT", "1.234.567"},
      {nullptr, nullptr, "en_GB.UTF-8", "en_GB.UTF-8", "1,234,567"},
      {nullptr, nullptr, "POSIX", "POSIX", "1,234,567"},
      // A language we have no table entry for writes like the C locale.
      {nullptr, nullptr, "ja_JP.UTF-8", "ja_JP.UTF-8", "1,234,567"},
  };
  for (const auto& c : cases) {
    // A new guard for each row clears all three variables, so nullptr in a row really means unset
    // and nothing leaks in from the row before.
    LocaleEnv env;
    if (c.lc_all) setenv("LC_ALL", c.lc_all, 1);
    if (c.lc_numeric) setenv("LC_NUMERIC", c.lc_numeric, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    ac::reset_number_format_from_environment();
    EXPECT_EQ(ac::device_numeric_locale_name(), c.expected_name);
    EXPECT_EQ(ac::n0(int64_t{1234567}), c.expected_n0) << c.expected_name;
  }
}

// Region, encoding, modifier and letter case make no difference here: "de", "DE_at" and
// "de_DE.UTF-8" give the same pair. An empty or unknown name gets the comma and point.
TEST(Locale, LanguageOfTheLocaleNamePicksTheSeparators) {
  struct Case {
    const char* name;
    std::string group;
    std::string decimal;
  };
  const Case cases[] = {
      {"", ",", "."},           {"C", ",", "."},           {"en_US.UTF-8", ",", "."},
      {"de_DE.UTF-8", ".", ","}, {"de", ".", ","},          {"DE_at", ".", ","},
      {"es_ES", ".", ","},       {"it_IT@euro", ".", ","},  {"pt_BR.UTF-8", ".", ","},
      {"fr_FR.UTF-8", kNnbsp, ","}, {"fr_CA", kNnbsp, ","}, {"ru_RU.UTF-8", kNbsp, ","},
      {"pl_PL", kNbsp, ","},     {"xx_YY", ",", "."},
  };
  for (const auto& c : cases) {
    NumberFormat f = ac::number_format_for(c.name);
    EXPECT_EQ(f.group_separator, c.group) << c.name;
    EXPECT_EQ(f.decimal_separator, c.decimal) << c.name;
  }
}

TEST(Locale, N0AndN1GroupAndRoundHalvesAwayFromZero) {
  const NumberFormat en = ac::number_format_for("C");
  const NumberFormat de = ac::number_format_for("de_DE");
  const NumberFormat fr = ac::number_format_for("fr_FR");
  const NumberFormat hi = ac::number_format_for("hi_IN");

  struct IntCase {
    int64_t v;
    const NumberFormat* f;
    std::string text;
  };
  // The Hindi row has a last group of three and then groups of two. INT64_MIN has no positive
  // counterpart in int64_t, so its row fails if the sign is dropped by plain negation.
  const IntCase ints[] = {
      {0, &en, "0"},
      {999, &en, "999"},
      {1000, &en, "1,000"},
      {-1234567, &en, "-1,234,567"},
      {2147483647, &en, "2,147,483,647"},
      {1234567, &de, "1.234.567"},
      {1234567, &fr, "1" + kNnbsp + "234" + kNnbsp + "567"},
      {12345678, &hi, "1,23,45,678"},
      {INT64_MIN, &en, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : ints) EXPECT_EQ(ac::format_number(c.v, *c.f), c.text) << c.v;

  struct RealCase {
    double v;
    int decimals;
    const NumberFormat* f;
    std::string text;
  };
  // 2.5, 2.25 and 1.25 are exact in binary, so they are true halves: 2.25 to one decimal goes up
  // to 2.3 where rounding to even would give 2.2. A negative value that rounds to zero loses its
  // minus sign.
  const RealCase reals[] = {
      {9.6, 0, &en, "10"},  // the fight clock's seconds
      {2.5, 0, &en, "3"},
      {-2.5, 0, &en, "-3"},
      {0.4, 0, &en, "0"},
      {-0.4, 0, &en, "0"},
      {1234.5, 0, &en, "1,235"},
      {2.25, 1, &en, "2.3"},
      {0.04, 1, &en, "0.0"},
      {-0.04, 1, &en, "0.0"},
      {-1.25, 1, &en, "-1.3"},
      {1234.56, 1, &en, "1,234.6"},
      {1234.56, 1, &de, "1.234,6"},
      {1234.56, 1, &fr, "1" + kNnbsp + "234,6"},
      {7.0, 1, &en, "7.0"},
      {-123456789.004, 2, &hi, "-12,34,56,789.00"},
      {1e20, 0, &en, "100,000,000,000,000,000,000"},  // past where the rounding is skipped
  };
  for (const auto& c : reals) EXPECT_EQ(ac::format_number(c.v, c.decimals, *c.f), c.text) << c.v;

  // The widest number there is keeps every digit: the sign, 309 digits in 103 groups, the point
  // and the most decimals asked for.
  const std::string widest = ac::format_number(-std::numeric_limits<double>::max(), 15, en);
  EXPECT_TRUE(widest.starts_with("-179,769,313,486,231,570,814,")) << widest;
  EXPECT_TRUE(widest.ends_with(",124,858,368.000000000000000")) << widest;
  // 103 groups need 102 separators between them, hence 1 + 309 + 102 + 1 + 15 = 428 characters.
  EXPECT_EQ(widest.size(), 1u + 309 + 102 + 1 + 15);
  // 40 decimals are cut to 15: the 5 and 14 zeros.
  EXPECT_EQ(ac::format_number(0.5, 40, en), "0.5" + std::string(14, '0'));  // decimals clamped
}

TEST(Locale, ProcessFormatFeedsN0N1AndFmt) {
  LocaleEnv env;
  ac::set_number_format(ac::number_format_for("de_DE"));
  EXPECT_EQ(ac::n0(int64_t{65000}), "65.000");
  EXPECT_EQ(ac::n0(12.5), "13");
  EXPECT_EQ(ac::n1(3.45), "3,5");
  // Whatever type a caller holds its number in.
  EXPECT_EQ(ac::n0(4090), "4.090");
  EXPECT_EQ(ac::n0(int16_t{-1200}), "-1.200");
  EXPECT_EQ(ac::n0(9876543210LL), "9.876.543.210");
  // This value is above INT32_MAX, so it would come out negative if it passed through a signed
  // 32-bit integer.
  EXPECT_EQ(ac::n0(uint32_t{4000000000u}), "4.000.000.000");
  EXPECT_EQ(ac::n0(59.6f), "60");
  EXPECT_EQ(ac::n1(7), "7,0");
  // The facet also serves fmt's locale-aware formatting.
  EXPECT_EQ(fmt::format(ac::number_locale(ac::number_format()), "{:L}", 1234567), "1.234.567");
}

// The unit is picked before rounding, so 999999 becomes 999.999 and then "1000k", not "1m". A zero
// decimal is dropped, as in "70k".
TEST(Locale, ShortAmountFormat) {
  const NumberFormat en = ac::number_format_for("C");
  struct Case {
    int32_t v;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {600, "600"},
      {9999, "9999"},  // no grouping below 10000
      {10000, "10k"},
      {10049, "10k"},
      {10050, "10.1k"},  // 10.05f is a little above 10.05
      {10250, "10.2k"},  // an exact tie goes to the even digit
      {10350, "10.4k"},
      {12345, "12.3k"},
      {12350, "12.4k"},
      {70000, "70k"},
      {999999, "1000k"},
      {1000000, "1m"},
      {1250000, "1.2m"},  // 1.25 exactly: tie to even
      {2500000, "2.5m"},
      {999999999, "1000m"},  // single precision rounds it up to 1e9 before dividing
      {1000000000, "1b"},
      {2147483647, "2.1b"},
  };
  for (const auto& c : cases) {
    auto s = ac::short_amount(c.v, "", en);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(s.has_value()) << c.v;
    EXPECT_EQ(*s, c.text) << c.v;
  }
  EXPECT_EQ(ac::short_amount(70000, "+", en), "+70k");
  EXPECT_EQ(ac::short_amount(600, "+", en), "+600");
  EXPECT_EQ(ac::short_amount(12345, "", ac::number_format_for("de_DE")), "12,3k");
  EXPECT_EQ(ac::short_amount(2500000, "+", ac::number_format_for("fr_FR")), "+2,5m");
  EXPECT_EQ(ac::short_amount(-1, "", en), std::nullopt);
  EXPECT_EQ(ac::short_amount(INT32_MIN, "+", en), std::nullopt);
}

TEST(Locale, NegativeShortAmountLeavesTheTextAsItWas) {
  // Needed because write_short_amount takes no format and uses the process one, which this test
  // replaces.
  LocaleEnv env;
  ac::set_number_format(ac::number_format_for("C"));
  std::string text = "12.3k";
  ac::write_short_amount(text, -5);
  EXPECT_EQ(text, "12.3k");
  ac::write_short_amount(text, 2500000, "+");
  EXPECT_EQ(text, "+2.5m");
}

}  // namespace
