/*
 * Checks number texts in both directions: Shortest, ShortestSingle and Pattern turn values into
 * text, and Parse and ParseNumber turn text back into values or refuse it. Most tests walk a table
 * of cases and stream the value or text into the assertion, so a failure names its row. Writing
 * works on 15 significant digits for doubles, and the round-trip tests feed that text straight
 * back to the reader. The screen's decimal separator is state shared by the whole process: the
 * tests outside the fixture count on a point, and the fixture at the end switches to a comma and
 * puts the point back.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace ventaro;

using platform::Parse;
using platform::Pattern;
using platform::Shortest;
using platform::ShortestSingle;
using platform::Where;

namespace {

// Serves both directions: the Shortest table goes from value to text, the Parse table from text to
// value.
struct DoubleText {
  double value;
  const char* text;
};

TEST(NumberTextShortest, GivesTheShortestTextThatReadsBack) {
  // Fifteen digits are the limit, so 0.1 + 0.2, held as 0.30000000000000004, gives "0.3", and 1.0
  // / 3 gives fifteen threes that read back as a slightly different double. The rows also pin
  // where exponent form starts: 1e-7 is still written out and 1.5e-8 is not; 123456789012345 is
  // written out and 1e15 is not. Negative zero loses its sign.
  const std::vector<DoubleText> cases = {
      {0.8, "0.8"},
      {500, "500"},
      {0.00015, "0.00015"},
      {0.002, "0.002"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {-26.5, "-26.5"},
      {0, "0"},
      {-0.0, "0"},
      {123456789012345, "123456789012345"},
      {1.671168e7, "16711680"},
      {1e-7, "0.0000001"},
      {1.5e-8, "1.5E-08"},
      {1e-9, "1E-09"},
      {1e15, "1E+15"},
      {-2.5e20, "-2.5E+20"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.value;
}

TEST(NumberTextShortest, SingleKeepsSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // A single has to be rounded as a single: 2.51f widened to double is 2.50999999046326 to 15
  // digits, which is not what the user typed.
  const std::vector<Case> cases = {
      {2.51f, "2.51"},         {1.7f, "1.7"},       {0.1f, "0.1"},
      {1.0f / 3, "0.3333333"}, {-40.25f, "-40.25"}, {0.0f, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestSingle(c.value), c.text) << c.value;
}

TEST(NumberTextShortest, ReadsBackExactly) {
  // Each of these values is written with 15 significant digits or fewer, which is what allows an
  // exact comparison after the round trip. A value such as 1.0 / 3 would not survive it.
  const std::vector<double> values = {0.8,        0.00015, 0.002,  1e-9,    123456789012345,
                                      1.671168e7, -26.5,   1.5e-5, 123.456, 1e300,
                                      -1e-300,    7,       0.1,    2.675,   999.995};
  for (double x : values) {
    for (Where where : {Where::Screen, Where::File}) {
      const std::string text = Shortest(x, where);
      const auto back = Parse(text, where);
      // Stops the test here because the next line dereferences the optional.
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_EQ(*back, x) << text;
    }
  }
}

TEST(NumberTextShortest, SingleReadsBackAsTheSameSingle) {
  for (float x : {2.51f, 1.7f, 0.00015f, 1e-9f, 3.4e38f, -0.3f}) {
    const auto back = Parse(ShortestSingle(x));
    ASSERT_TRUE(back.has_value()) << ShortestSingle(x);
    // Parse returns a double, so the result is narrowed before comparing: the double nearest to
    // 2.51 is not equal to 2.51f, but it rounds to it.
    EXPECT_EQ(static_cast<float>(*back), x) << ShortestSingle(x);
  }
}

TEST(NumberTextPattern, RoundsHalvesAwayFromZeroOnFifteenDigits) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The value is taken to 15 significant digits first and its halves then go away from zero: 1.005
  // is held as 1.00499999999999989, is 1.005 to 15 digits, and so gives "1.01". Going through any
  // shorter step would be wrong, as 0.49 rounded to 0.5 and then to no decimals would give 1
  // instead of "0". In 999.995 the carry runs through all the nines and adds a digit.
  const std::vector<Case> cases = {
      {2.675, 2, "2.68"},  // 2.67499999... as a double, 2.675 to 15 digits
      {1.005, 2, "1.01"},
      {0.125, 2, "0.13"},
      {4.676, 2, "4.68"},
      {12.5, 0, "13"},
      {-2.5, 0, "-3"},
      {-0.5, 0, "-1"},
      {0.49, 0, "0"},
      {9.5, 0, "10"},
      {0.95, 1, "1.0"},
      {999.995, 2, "1000.00"},
      {7, 1, "7.0"},
      {0, 3, "0.000"},
      {0.05, 1, "0.1"},
      {0.05, 0, "0"},
      {0.0004, 3, "0.000"},
      {0.0005, 3, "0.001"},
      {0.00095, 3, "0.001"},
      {1234567.891, 1, "1234567.9"},
      {-1.25, 1, "-1.3"},
      {-0.004, 2, "0.00"},  // a small negative that rounds to zero has no
                            // sign
      {-0.4, 0, "0"},
      {-0.0, 1, "0.0"},
      {-0.005, 2, "-0.01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pattern(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
  }
}

TEST(NumberTextParse, ReadsPlainAndExponentNotation) {
  // Blanks and tabs around the number, a leading plus and a missing digit on one side of the point
  // are accepted. A value too small for a double, such as 1e-400, reads as zero and is not
  // refused, while 5e-324 must still give the smallest double above zero.
  const std::vector<DoubleText> cases = {
      {250, "250"},   {0.8, "0.8"},     {1.25, "1.25"}, {-1.5, "-1.5"},
      {2, "+2"},      {0.5, ".5"},      {5, "5."},      {1.671168e7, "1.671168E+07"},
      {1e-3, "1e-3"}, {2.5, "  2.5  "}, {3, "\t3\t"},   {-0.00015, "-1.5E-04"},
      {0, "0"},       {0, "1e-400"},    {120, "1.2e2"}, {4.9406564584124654e-324, "5e-324"},
  };
  for (const auto& c : cases) {
    const auto value = Parse(c.text);
    ASSERT_TRUE(value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
  }
}

TEST(NumberTextParse, RefusesWhatIsNotANumber) {
  // Several of these are texts that strtod would take in whole or in part: "inf", "nan", "0x10",
  // and the leading "1.5" of "1.5x". Here the whole text must be a plain decimal number. "1,5" is
  // refused on both sides because the screen separator is the point in this test.
  for (const char* text : {"",       " ",    ".",     "-",        "+",   "abc",  "1.2.3", "1,5",
                           "inf",    "-inf", "nan",   "Infinity", "1e",  "1e+",  "e5",    "1e400",
                           "-1e400", "0x10", "1 000", "--1",      "+-1", "1.5x", "1d3",   "5%"}) {
    EXPECT_FALSE(Parse(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(Parse(text, Where::File).has_value()) << '"' << text << '"';
  }
}

// Long texts read as the decimal value they spell, correctly rounded, whatever the digits on
// either side of the point and the exponent do to each other.
TEST(NumberTextParse, LongTextsReadAsTheirDecimalValue) {
  const std::string zeros(400, '0');
  // With 400 zeros the digits alone leave the range of a double, so digits and exponent must be
  // combined before the range is judged. In "0." + zeros + "1e400" the 1 stands at the 401st
  // decimal, and 10^-401 times 10^400 is 0.1. A zero stays zero even with an exponent too long for
  // any built-in integer.
  const std::vector<std::pair<std::string, double>> cases = {
      {"1" + zeros + "e-400", 1},
      {"1" + zeros + "e-399", 10},
      {"1" + zeros + "e-401", 0.1},
      {"0." + zeros + "1e400", 0.1},
      {"0." + zeros + "15e402", 15},
      {"0." + zeros + "1", 0},  // far below the smallest double: zero, as it rounds
      {"-0." + zeros + "1", -0.0},
      {"0." + std::string(320, '0') + "1", 1e-321},
      {"00000000000000000000000000000000000000012.5", 12.5},
      {"0" + zeros + "e99999999999999999999", 0},
      {"1e-99999999999999999999", 0},
      {"2." + std::string(800, '0') + "1", 2},
      // The point halfway between two doubles goes to the even one, anything past it up.
      {"0.100000000000000012490009027033011079765856266021728515625", 0.1},
      {"0.100000000000000012490009027033011079765856266021728515625" + zeros + "1",
       0.10000000000000002},
  };
  for (const auto& [text, expected] : cases) {
    for (Where where : {Where::Screen, Where::File}) {
      const auto value = Parse(text, where);
      ASSERT_TRUE(value.has_value()) << text.substr(0, 60);
      EXPECT_EQ(*value, expected) << text.substr(0, 60);
      // Negative and positive zero compare equal, so the sign bit is checked on its own: a tiny
      // negative number must still read as -0.0.
      EXPECT_EQ(std::signbit(*value), std::signbit(expected)) << text.substr(0, 60);
    }
  }
}

// A value whose 15-digit text is above the largest double would be written as a text no reader
// takes back, so it is refused as out of range where it is read, like one past the largest.
TEST(NumberTextParse, RefusesWhatItsOwnTextCouldNotGiveBack) {
  const std::string zeros(400, '0');
  // DBL_MAX is 1.7976931348623157E+308, which rounds up at 15 digits to 1.79769313486232E+308, a
  // number above DBL_MAX itself. That is why the largest double is refused along with 1e400.
  const std::vector<std::string> refused = {
      "1.7976931348623157E+308",
      "-1.7976931348623157E+308",
      "1.79769313486232E+308",
      "1.7976931348623158e308",
      "1e400",
      "1" + zeros + "e-1",
      "1" + zeros,
      "0.1e310",
      "1e99999999999999999999",
  };
  for (const std::string& text : refused) {
    const auto read = platform::ParseNumber(text, Where::File);
    EXPECT_EQ(read.refusal, platform::Refusal::OutOfRange) << text.substr(0, 60);
    EXPECT_FALSE(Parse(text, Where::File).has_value()) << text.substr(0, 60);
  }
  // 1.79769313486231E+308 is the largest 15-digit number not above DBL_MAX, so it marks the last
  // accepted value on either side.
  for (const char* text : {"1.79769313486231E+308", "-1.79769313486231E+308", "1e308"}) {
    const auto value = Parse(text, Where::File);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(Parse(Shortest(*value, Where::File), Where::File), value) << text;
  }
  EXPECT_EQ(platform::ParseNumber("1.5x").refusal, platform::Refusal::NotANumber);
  EXPECT_EQ(platform::ParseNumber("1.5").refusal, platform::Refusal::None);
  EXPECT_EQ(platform::RefusalText(platform::Refusal::OutOfRange),
            std::string("is out of range (beyond -1.79769313486231E+308 to "
                        "1.79769313486231E+308)"));
  EXPECT_EQ(platform::RefusalText(platform::Refusal::NotANumber), std::string("is not a number"));
}

TEST(NumberTextShortest, TellsWhichValuesReadBack) {
  EXPECT_TRUE(platform::ReadsBack(0.8));
  EXPECT_TRUE(platform::ReadsBack(1.79769313486231e308));
  EXPECT_TRUE(platform::ReadsBack(-1e308));
  // DBL_MAX fails because its 15-digit text is rounded up past it; infinity and NaN fail because
  // Parse accepts no text for them.
  EXPECT_FALSE(platform::ReadsBack(DBL_MAX));
  EXPECT_FALSE(platform::ReadsBack(-DBL_MAX));
  EXPECT_FALSE(platform::ReadsBack(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(platform::ReadsBack(std::numeric_limits<double>::quiet_NaN()));
}

// Past 15 digits a pattern's decimals say nothing: such a value is shown as its 15 significant
// digits in exponent form, short enough for a label, and the largest doubles are brought down
// to the largest text that reads back.
TEST(NumberTextPattern, HugeValuesAreShownInExponentFormThatReadsBack) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // 123456789012345.6 has 15 digits before the point, so the .6 is rounded into them and the one
  // decimal asked for is filled with a zero. From 1e15 on the number of decimals no longer
  // matters, as -2.5e20 with two decimals shows.
  const std::vector<Case> cases = {
      {999999999999999, 0, "999999999999999"},
      {123456789012345.6, 1, "123456789012346.0"},
      {1e15, 0, "1E+15"},
      {-2.5e20, 2, "-2.5E+20"},
      {1.8e307, 0, "1.8E+307"},
      {DBL_MAX, 0, "1.79769313486231E+308"},
      {-DBL_MAX, 3, "-1.79769313486231E+308"},
  };
  for (const auto& c : cases) {
    for (Where where : {Where::Screen, Where::File}) {
      const std::string text = Pattern(c.value, c.decimals, where);
      EXPECT_EQ(text, c.text) << c.value;
      // Only asks that the text can be read, not that it gives the same value: DBL_MAX comes back
      // as 1.79769313486231E+308.
      EXPECT_TRUE(Parse(text, where).has_value()) << text;
    }
  }
}

// The screen follows the user's decimal separator; files keep "." whatever it is.
class NumberTextDecimalComma : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetScreenDecimalSeparator(','); }
  // Without this, tests that run later in the same process would get commas where they expect
  // points.
  void TearDown() override { platform::SetScreenDecimalSeparator('.'); }
};

TEST_F(NumberTextDecimalComma, ScreenTextsUseTheComma) {
  EXPECT_EQ(platform::DecimalSeparator(Where::Screen), ',');
  EXPECT_EQ(Pattern(2.675, 2), "2,68");
  EXPECT_EQ(Pattern(999.995, 2), "1000,00");
  EXPECT_EQ(Pattern(12.5, 0), "13");
  EXPECT_EQ(Shortest(0.8), "0,8");
  EXPECT_EQ(Shortest(1.5e-8), "1,5E-08");
  EXPECT_EQ(ShortestSingle(2.51f), "2,51");
  EXPECT_EQ(Parse("0,8"), 0.8);
  EXPECT_EQ(Parse("-1,5E+03"), -1500.0);
  // The point is not accepted as a second separator: on a comma screen "0.8" is refused, not read
  // as 0.8 or 8.
  EXPECT_FALSE(Parse("0.8").has_value());
  EXPECT_FALSE(Parse("1,2,3").has_value());
}

TEST_F(NumberTextDecimalComma, FileTextsKeepThePoint) {
  EXPECT_EQ(platform::DecimalSeparator(Where::File), '.');
  EXPECT_EQ(Pattern(2.675, 2, Where::File), "2.68");
  EXPECT_EQ(Shortest(0.00015, Where::File), "0.00015");
  EXPECT_EQ(ShortestSingle(1.7f, Where::File), "1.7");
  EXPECT_EQ(Parse("0.8", Where::File), 0.8);
  EXPECT_FALSE(Parse("0,8", Where::File).has_value());
}

TEST_F(NumberTextDecimalComma, ScreenTextsReadBackExactly) {
  // The .0 on 123456789012345.0 is needed: a braced list in a range for must have a single element
  // type, and an integer among the doubles would not compile.
  for (double x : {0.8, 0.00015, 0.002, 1e-9, 123456789012345.0, 1.671168e7, -26.5}) {
    EXPECT_EQ(Parse(Shortest(x)), x) << Shortest(x);
  }
}

TEST_F(NumberTextDecimalComma, LongAndHugeTextsReadOnTheScreensTerms) {
  const std::string zeros(400, '0');
  // Repeats the long and out-of-range cases with a comma, since these texts must follow the
  // screen's separator too, not only the short ones.
  EXPECT_EQ(Parse("1" + zeros + "e-400"), 1.0);
  EXPECT_EQ(Parse("0," + zeros + "1e400"), 0.1);
  EXPECT_EQ(Parse("0," + zeros + "1"), 0.0);
  EXPECT_EQ(platform::ParseNumber("1,7976931348623157E+308").refusal,
            platform::Refusal::OutOfRange);
  EXPECT_EQ(platform::ParseNumber("1" + zeros + "e-1").refusal, platform::Refusal::OutOfRange);
  EXPECT_EQ(Pattern(DBL_MAX, 0), "1,79769313486231E+308");
  EXPECT_EQ(Parse(Pattern(DBL_MAX, 0)), 1.79769313486231e308);
  EXPECT_EQ(Pattern(DBL_MAX, 0, Where::File), "1.79769313486231E+308");
}

}  // namespace
