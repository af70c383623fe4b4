#include "calc/Rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/NumberText.h"

using namespace ventaro;

using calc::RoundToDigits;
using calc::RoundToPattern;

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What the program's own texts give back: the pattern read again, and `digits` significant
// digits as the standard library writes them, read again.
double PatternReadBack(double v, int decimals) {
  return platform::Parse(platform::Pattern(v, decimals, platform::Where::File),
                         platform::Where::File)
      .value_or(0);
}

// Past the largest double, an infinity.
double DigitsReadBack(double v, int digits) {
  char buf[64];
  const auto end =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  double back = 0;
  if (std::from_chars(buf, end.ptr, back).ec == std::errc::result_out_of_range)
    return v < 0 ? -kInf : kInf;
  return back;
}

// Doubles of every kind: random bits, every magnitude, decimal halves, and the ends of the
// ranges where the rounding changes its form.
std::vector<double> Values() {
  std::vector<double> values = {0.5,
                                1.5,
                                2.5,
                                0.005,
                                0.015,
                                0.0005,
                                2.675,
                                4.735,
                                449.5,
                                1e15,
                                1e-5,
                                1e-300,
                                5e-324,
                                1e300,
                                kMax,
                                -kMax,
                                1.7976931348623e308,
                                999999999999999.5,
                                999999999999999.4,
                                99999999999999.95,
                                123456789012345.5,
                                std::ldexp(1.0, -22),
                                std::ldexp(1.0, 60)};
  std::mt19937_64 random(16);
  for (int i = 0; i < 2000; ++i) {
    const double bits = std::bit_cast<double>(random());
    if (std::isfinite(bits)) values.push_back(bits);
    // Every magnitude from 1e-6 to 1e20, with 1 to 17 significant digits.
    const int digits = static_cast<int>(random() % 17) + 1;
    const int exponent = static_cast<int>(random() % 27) - 6;
    const double scaled =
        std::ldexp(static_cast<double>(random() >> 11), -53) * std::pow(10.0, exponent);
    values.push_back(DigitsReadBack(scaled, digits));
    // Decimal halves at each place a pattern keeps, as a typed or computed figure holds them.
    const double half = (static_cast<double>(random() % 2000000) + 0.5) / std::pow(10.0, i % 5);
    values.push_back(half);
    values.push_back(static_cast<float>(half));
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, kInf));
    values.push_back(std::ldexp(1.0, static_cast<int>(random() % 2098) - 1074));
  }
  const auto count = values.size();
  for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

}  // namespace

TEST(RoundToPattern, IsTheNumberThePatternShows) {
  struct Case {
    double value;
    int decimals;
    double shown;
  };
  const Case cases[] = {{2.675, 2, 2.68}, {4.735, 2, 4.74},   {449.5, 0, 450}, {449.49, 0, 449},
                        {0.3, 0, 0},      {-0.3, 0, 0},       {4.7, 2, 4.70},  {568.93, 0, 569},
                        {1.25, 1, 1.3},   {-2.675, 2, -2.68}, {1e20, 0, 1e20}, {0.0005, 3, 0.001},
                        {-0.004, 2, 0},   {999.9996, 3, 1000}};
  for (char separator : {'.', ','}) {
    platform::SetScreenDecimalSeparator(separator);
    for (const auto& c : cases) {
      EXPECT_EQ(RoundToPattern(c.value, c.decimals), c.shown) << c.value << " " << separator;
    }
  }
  platform::SetScreenDecimalSeparator('.');
  // A zero is never shown with a sign.
  EXPECT_TRUE(Same(RoundToPattern(-0.3, 0), 0.0));
  EXPECT_TRUE(Same(RoundToPattern(-0.0, 2), 0.0));
}

TEST(RoundToPattern, ValuesWithoutAPatternShowAsNoNumber) {
  EXPECT_EQ(RoundToPattern(kInf, 2), 0);
  EXPECT_EQ(RoundToPattern(-kInf, 0), 0);
  EXPECT_EQ(RoundToPattern(std::numeric_limits<double>::quiet_NaN(), 1), 0);
  // Whose 15 digits would round past the largest double: the largest 15-digit value below it.
  EXPECT_EQ(RoundToPattern(kMax, 2), 1.79769313486231e308);
  EXPECT_EQ(RoundToPattern(-kMax, 0), -1.79769313486231e308);
}

TEST(RoundToPattern, GivesBackWhatThePatternTextReadsAs) {
  for (const double v : Values()) {
    for (int decimals = 0; decimals <= 3; ++decimals) {
      ASSERT_TRUE(Same(RoundToPattern(v, decimals), PatternReadBack(v, decimals)))
          << std::hexfloat << v << " " << decimals;
    }
  }
}

TEST(RoundToDigits, RoundsHalvesToEvenOnTheExactValue) {
  EXPECT_EQ(RoundToDigits(2.5, 1), 2);
  EXPECT_EQ(RoundToDigits(3.5, 1), 4);
  EXPECT_EQ(RoundToDigits(-2.5, 1), -2);
  EXPECT_EQ(RoundToDigits(123456789012345.5, 15), 123456789012346);
  // 2.675 is held a little below its decimal.
  EXPECT_EQ(RoundToDigits(2.675, 3), 2.67);
  EXPECT_EQ(RoundToDigits(0.1 + 0.2, 15), 0.3);
  EXPECT_TRUE(Same(RoundToDigits(-0.0, 15), 0.0));
  EXPECT_EQ(RoundToDigits(kMax, 15), kInf);
  EXPECT_EQ(RoundToDigits(-kMax, 17), -kMax);
  EXPECT_TRUE(std::isnan(RoundToDigits(std::numeric_limits<double>::quiet_NaN(), 15)));
}

TEST(RoundToDigits, GivesBackWhatItsDigitsReadAs) {
  for (const double v : Values()) {
    for (int digits = 1; digits <= 17; ++digits) {
      ASSERT_TRUE(Same(RoundToDigits(v, digits), DigitsReadBack(v, digits)))
          << std::hexfloat << v << " " << digits;
    }
    // The shortest text of at most 15 digits, read again, where it reads back.
    if (const auto shown =
            platform::Parse(platform::Shortest(v, platform::Where::File), platform::Where::File)) {
      ASSERT_TRUE(Same(RoundToDigits(v, 15), *shown == 0 ? 0.0 : *shown)) << std::hexfloat << v;
    }
  }
}

TEST(RoundSingleToDigits, KeepsTheFewestDigitsThatStillGiveTheSingle) {
  EXPECT_EQ(calc::RoundSingleToDigits(0.1f, 7), 0.1);
  EXPECT_EQ(calc::RoundSingleToDigits(0.45f, 7), 0.45);
  EXPECT_EQ(calc::RoundSingleToDigits(16777216.0f, 7), 16777220);
  EXPECT_EQ(calc::RoundSingleToDigits(1.0f / 3, 7), 0.3333333);
  EXPECT_EQ(calc::RoundSingleToDigits(std::numeric_limits<float>::max(), 7), 3.402823e38);
  EXPECT_TRUE(Same(calc::RoundSingleToDigits(-0.0f, 7), 0.0));
  EXPECT_TRUE(std::isinf(calc::RoundSingleToDigits(-std::numeric_limits<float>::infinity(), 7)));
}

// The duct coefficient a solve keeps is the single its 7-digit text gives back; every single
// was compared once by hand, these in every test run.
TEST(RoundSingleToDigits, GivesBackWhatTheSinglesTextReadsAs) {
  std::vector<float> singles = {std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::min(), 9.765625e-4f, 1e-10f,
                                8388607.5f};
  for (const double v : Values()) singles.push_back(static_cast<float>(v));
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i)
    singles.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  for (const float s : singles) {
    if (!std::isfinite(s)) continue;
    const auto shown =
        platform::Parse(platform::ShortestSingle(s, platform::Where::File), platform::Where::File);
    ASSERT_TRUE(shown) << std::hexfloat << s;
    ASSERT_TRUE(Same(calc::RoundSingleToDigits(s, 7), *shown)) << std::hexfloat << s;
  }
}
