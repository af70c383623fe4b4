/*
 * Checks how a typed list of duct numbers becomes a path of elements with pressure drops and a
 * total, and which message comes back when it can't. ParsePath reads the text, ComputePath adds
 * the drops and the total, and ListPath does both for the settings' temperature and stores the
 * path in the state it is given. The fixture's project of twelve ducts has drops small enough to
 * check by hand. Tests of bad input first list a good path and then compare the state, since a
 * failure must leave the earlier path as it was.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NumberText.h"
#include "pressure/PathPressure.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;
using namespace ventaro::pressure;
using project::ConnectionColour;
using project::DuctRecord;
using project::FlexibleColour;
using project::Project;
using project::RigidColour;

namespace {

// The path and its total are stored only when the whole path could be worked out; the failure's
// reason is what the user is shown.
std::optional<std::string> ParseInto(std::string_view text, const Project& project,
                                     PathState& state) {
  auto parsed = ParsePath(text, project);
  // An empty optional stands for success, so the tests wrap a good call in ASSERT_FALSE. This
  // return comes before the assignment, so a failed parse leaves the caller's state alone.
  if (!parsed) return parsed.error().reason;
  state = std::move(*parsed);
  return std::nullopt;
}

// As ParseInto, but with the drops worked out at fluidTemp. Neither state nor total is written on
// failure; BadItem relies on this when it expects its total of -1 to survive.
std::optional<std::string> ComputeInto(std::string_view text, const Project& project,
                                       double fluidTemp, PathState& state, double& total) {
  auto computed = ComputePath(text, project, fluidTemp);
  if (!computed) return computed.error().reason;
  state = std::move(computed->path);
  total = computed->total;
  return std::nullopt;
}

// The coefficient 0.5 times the velocity pressure 0.5 * 1.1859 * 5 * 5 = 14.82375, which gives
// 7.411875 Pa. The density is 1.2925 - 0.0041 * 26 = 1.1859, so the constant holds only while the
// settings' temperature is 26.
constexpr double kDuct2Drop = 0.5 * 0.5 * 1.1859 * 25;  // connection at 26 degC

// Twelve ducts, the first six with drops worked out by hand, the rest plain rigid ducts.
Project TwelveDucts() {
  Project p;
  // Appends a duct and then fills in the solved figures on the record just added, so the order of
  // the calls below sets the duct numbers. Tests use those numbers both in typed paths and as
  // indexes into Ducts.
  auto add = [&p](float colour, double length, double loss, float coefficient, double velocity) {
    (void)p.AppendDuct(colour, 0, 0, 1, 1);
    DuctRecord& d = p.Ducts.back();
    d.Length = length;
    d.LossPerMetre = loss;
    d.Coefficient = coefficient;
    d.Velocity = velocity;
  };
  // Lengths are in millimetres and losses in pascals a metre: 2500 / 1000 * 0.8 = 2.0 Pa.
  add(RigidColour, 2500, 0.8, 0, 4.2);          // 1: 2.0 Pa
  add(ConnectionColour, 0, 0, 0.5f, 5);         // 2: 7.411875 Pa
  add(FlexibleColour, 4000, 1.5, 0.3f, 3.5);    // 3: 6.0 Pa
  // Length and loss alone would give 3 Pa here. The expected 0 shows that the colour decides
  // whether a duct counts at all.
  add(12345, 3000, 1.0, 0.7f, 4.0);             // 4: not a kind of duct, 0 Pa
  (void)p.AppendDuct(RigidColour, 0, 0, 1, 1);  // 5: never solved, all its values 0
  // Exactly 12.5 Pa, and 14.5 Pa together with duct 1: both lie halfway between whole pascals,
  // which the rounding test needs. Changing this duct takes that case away.
  add(RigidColour, 5000, 2.5, 0, 4.0);          // 6: 12.5 Pa
  add(RigidColour, 57640, 1.0, 0, 4.0);         // 7: 57.64 Pa
  for (int i = 8; i <= 12; ++i) add(RigidColour, 1000, 1.0, 0, 4.0);
  p.ProjectSolved = true;
  return p;
}

// GoogleTest builds a new fixture for each test, so a test may alter a duct's loss or length
// without affecting the others.
struct PathFixture : ::testing::Test {
  Project project = TwelveDucts();
  settings::Settings settings;  // 26 degC
  PathState state;

  platform::Result<double> Calc(const std::string& text) {
    return ListPath(text, project, settings, state);
  }
  // The element that parsing alone should give for a duct at a place in the path. The 0 before the
  // duct number is the drop, which ParsePath leaves for ComputePath to fill in.
  PathElement ElementOf(std::int16_t duct, std::int16_t position) const {
    const DuctRecord& d = project.Ducts[static_cast<size_t>(duct)];
    return {position, d.Colour, d.Coefficient, d.Length, d.Velocity, d.LossPerMetre, 0, duct};
  }
};

}  // namespace

// The density falls in a straight line with temperature: at 20 degC it is 20 * -0.0041 + 1.2925 =
// 1.2105. Changing the temperature from call to call shows that no earlier density is kept, and
// the velocity of -4 that squaring drops the sign.
TEST(VelocityPressure, HalfDensityTimesVelocitySquaredAtEachCallsTemperature) {
  EXPECT_DOUBLE_EQ(*VelocityPressure(5, 26), 0.5 * 1.1859 * 25);
  EXPECT_DOUBLE_EQ(*VelocityPressure(5, 0), 0.5 * 1.2925 * 25);
  EXPECT_DOUBLE_EQ(*VelocityPressure(-4, 20), 0.5 * (20 * -0.0041 + 1.2925) * 16);
  EXPECT_EQ(*VelocityPressure(0, 26), 0);
}

TEST_F(PathFixture, ListsTheTypedDuctsInOrderWithTheirStoredValues) {
  ASSERT_FALSE(ParseInto("3,1,2,3", project, state));
  EXPECT_EQ(state.PathCount(), 4);
  // Element 0 is a blank one, so positions start at 1 and the vector is one longer than PathCount.
  // Duct 3 appears twice, each time with its own position.
  EXPECT_EQ(state.PathElements,
            (std::vector<PathElement>{
                {}, ElementOf(3, 1), ElementOf(1, 2), ElementOf(2, 3), ElementOf(3, 4)}));
}

TEST_F(PathFixture, ASingleDigitIsListedOnceAndARepeatedDuctTwice) {
  double total = 0;
  ASSERT_FALSE(ComputeInto("3", project, settings.FluidTemp, state, total));
  ASSERT_EQ(state.PathCount(), 1);
  // One item gives two elements, the blank one and duct 3, whose drop is 4000 / 1000 * 1.5 = 6.0
  // Pa.
  EXPECT_EQ(state.PathElements.size(), 2u);
  EXPECT_DOUBLE_EQ(state.PathElements[1].PressureDrop, 6.0);
  EXPECT_DOUBLE_EQ(total, 6.0);

  ASSERT_FALSE(ComputeInto("2,2", project, settings.FluidTemp, state, total));
  ASSERT_EQ(state.PathCount(), 2);
  EXPECT_EQ(state.PathElements[1].Position, 1);
  EXPECT_EQ(state.PathElements[2].Position, 2);
  EXPECT_DOUBLE_EQ(state.PathElements[1].PressureDrop, kDuct2Drop);
  EXPECT_DOUBLE_EQ(state.PathElements[2].PressureDrop, kDuct2Drop);
  // A repeated duct counts each time it is listed: twice 7.411875 is 14.82375 Pa.
  EXPECT_DOUBLE_EQ(total, 2 * kDuct2Drop);
}

struct DropCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and must
  // be unique within the suite.
  const char* what;
  const char* path;
  double drop;
};

class ElementDrop : public PathFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ElementDrop, ByTheDuctsKind) {
  // Starts at a value no case expects, so that the cases with a drop of 0 pass only when the total
  // is really written.
  double total = -1;
  ASSERT_FALSE(ComputeInto(GetParam().path, project, settings.FluidTemp, state, total));
  ASSERT_EQ(state.PathCount(), 1);
  EXPECT_DOUBLE_EQ(state.PathElements[1].PressureDrop, GetParam().drop);
  EXPECT_DOUBLE_EQ(total, GetParam().drop);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ElementDrop,
                         ::testing::Values(DropCase{"RigidLengthTimesLoss", "1", 2.0},
                                           DropCase{"ConnectionCoefficientTimesVelocityPressure",
                                                    "2", kDuct2Drop},
                                           DropCase{"FlexibleLikeRigid", "3", 6.0},
                                           DropCase{"OtherColourAddsNothing", "4", 0},
                                           DropCase{"UnsolvedDuctGivesItsStoredZeros", "5", 0}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST_F(PathFixture, TotalIsGivenAndAskedAboutRounded) {
  const auto result = Calc("1,2");
  ASSERT_TRUE(result);
  // The result keeps its fractions, 2.0 + 7.411875 = 9.411875; only the question's text rounds it,
  // to 9.
  EXPECT_DOUBLE_EQ(*result, 2.0 + kDuct2Drop);
  EXPECT_DOUBLE_EQ(*result, 9.411875);
  EXPECT_EQ(TotalQuestion(*result), "Total Pressure is 9 Pa.\n\nProceed with plot?");
  ASSERT_EQ(state.PathCount(), 2);
  EXPECT_DOUBLE_EQ(state.PathElements[1].PressureDrop, 2.0);
  EXPECT_DOUBLE_EQ(state.PathElements[2].PressureDrop, kDuct2Drop);
}

// A total past 15 digits is shown as its shortest text, one that reads back, not as hundreds
// of digits; the largest ones as the largest text that does.
TEST_F(PathFixture, AHugeTotalIsShownShortAndReadsBack) {
  // At 1000 mm the drop equals the loss, so each figure reaches the text unchanged. The largest
  // double is about 1.79769313486232E+308 to 15 digits, but that text is already above it and
  // would overflow when read; hence the expected last digit of 1.
  const struct {
    double loss;  // of duct 8, 1000 mm long
    const char* shown;
  } cases[] = {
      {1.8e307, "1.8E+307"},
      {1e15, "1E+15"},
      {1.79769313486231e308, "1.79769313486231E+308"},
      {std::numeric_limits<double>::max(), "1.79769313486231E+308"},
  };
  for (const auto& c : cases) {
    project.Ducts[8].LossPerMetre = c.loss;
    const auto total = Calc("8");
    ASSERT_TRUE(total) << c.shown;
    EXPECT_EQ(TotalQuestion(*total),
              std::string("Total Pressure is ") + c.shown + " Pa.\n\nProceed with plot?");
    EXPECT_TRUE(platform::Parse(c.shown, platform::Where::File).has_value()) << c.shown;
  }
}

// The path is listed before the user is asked about a plot, whatever the answer.
TEST_F(PathFixture, ACompletePathReplacesTheListedOne) {
  PathState expected;
  double total = 0;
  ASSERT_FALSE(ComputeInto("1,2", project, settings.FluidTemp, expected, total));
  // Lists another path first, so that equality with the expected state proves a replacement and
  // not an addition to what was there.
  ASSERT_TRUE(Calc("6"));

  const auto result = Calc("1,2");
  ASSERT_TRUE(result);
  EXPECT_DOUBLE_EQ(*result, 9.411875);
  EXPECT_EQ(state, expected);
}

TEST_F(PathFixture, HalvesOfAPascalRoundAwayFromZero) {
  // The sums are 12.5, 57.64, 0 and 12.5 + 2.0 = 14.5. Rounding halves to the nearest even number
  // would give 12 and 14 instead of 13 and 15.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"6", "13"}, {"7", "58"}, {"5", "0"}, {"6,1", "15"}};
  for (const auto& [path, shown] : cases) {
    const auto total = Calc(path);
    ASSERT_TRUE(total) << path;
    EXPECT_EQ(TotalQuestion(*total), "Total Pressure is " + shown + " Pa.\n\nProceed with plot?")
        << path;
  }
}

TEST_F(PathFixture, AnyNonDigitSeparatesItems) {
  double total = 0;
  ASSERT_FALSE(ComputeInto("1,2", project, settings.FluidTemp, state, total));
  const PathState expected = state;
  // Blanks around an item are padding, as people type a list; a run of them, with at most one
  // comma or other mark, is one separator.
  for (const char* path : {"1 2", "1;2", "1,2,", "1\t2", "1/2", "001,02", "1, 2", "1 , 2", " 1,2 ",
                           "1,\t2", "1;  2", "1,2, ", "1   2", "\t1 ,2 ,\n"}) {
    PathState other;
    double otherTotal = 0;
    ASSERT_FALSE(ComputeInto(path, project, settings.FluidTemp, other, otherTotal)) << path;
    EXPECT_EQ(other, expected) << path;
    EXPECT_EQ(otherTotal, total) << path;
  }
}

struct BadPath {
  std::string path;
  std::string message;
};

class BadItem : public PathFixture, public ::testing::WithParamInterface<BadPath> {};

TEST_P(BadItem, IsNamedAndTheStoredPathIsKept) {
  ASSERT_TRUE(Calc("1,2"));
  // Each way in must give the same message and leave this copy equal to the state: first ListPath,
  // then ComputePath, then ParsePath.
  const PathState stored = state;

  const auto listed = Calc(GetParam().path);
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error().reason, GetParam().message);
  EXPECT_EQ(state, stored);

  double total = -1;
  EXPECT_EQ(ComputeInto(GetParam().path, project, settings.FluidTemp, state, total),
            GetParam().message);
  EXPECT_EQ(total, -1);
  EXPECT_EQ(ParseInto(GetParam().path, project, state), GetParam().message);
  EXPECT_EQ(state, stored);
}

// Items are counted from 1, empty ones included. In "3,1,2,," the first closing comma ends item 3
// and the second leaves item 4 empty, while a single one would be allowed. Numbers are quoted as
// typed, so 000 keeps its zeros, and a number too long for a 32-bit integer is still reported as
// naming no duct.
INSTANTIATE_TEST_SUITE_P(
    Paths, BadItem,
    ::testing::Values(
        BadPath{",1", "Item 1 of the path is empty."},
        BadPath{"1,,2", "Item 2 of the path is empty."},
        BadPath{"1, ,2", "Item 2 of the path is empty."},
        BadPath{"3,1,2,,", "Item 4 of the path is empty."},
        BadPath{" ; 1", "Item 1 of the path is empty."},
        BadPath{",", "Item 1 of the path is empty."},
        BadPath{" \t ", "Item 1 of the path is empty."},
        BadPath{"0", "Item 1 of the path, \"0\", names no duct: the ducts are numbered from 1."},
        BadPath{"1, 2, 000",
                "Item 3 of the path, \"000\", names no duct: the ducts are numbered from 1."},
        BadPath{"40000", "Item 1 of the path, \"40000\", names no duct: the project has 12 ducts."},
        BadPath{"13", "Item 1 of the path, \"13\", names no duct: the project has 12 ducts."},
        BadPath{"1,2,40", "Item 3 of the path, \"40\", names no duct: the project has 12 ducts."},
        BadPath{"99999999999",
                "Item 1 of the path, \"99999999999\", names no duct: the project has 12 ducts."},
        // A pasted run of digits is quoted only in part.
        BadPath{"2," + std::string(5000, '7'), "Item 2 of the path, \"" + std::string(40, '7') +
                                                   "...\", names no duct: the project has 12 "
                                                   "ducts."}));

TEST(PathDuctCount, TheMessageSaysHowManyDuctsThereAre) {
  Project project;
  PathState state;
  // Without ducts even 0 gets this message, as there is no numbering to explain. The later case
  // checks the singular "1 duct".
  EXPECT_EQ(ParseInto("0", project, state),
            "Item 1 of the path, \"0\", names no duct: the project has no ducts.");
  EXPECT_EQ(ParseInto("1", project, state),
            "Item 1 of the path, \"1\", names no duct: the project has no ducts.");
  (void)project.AppendDuct(RigidColour, 0, 0, 1, 1);
  EXPECT_EQ(ParseInto("1,2", project, state),
            "Item 2 of the path, \"2\", names no duct: the project has 1 duct.");
}

TEST(PathLength, NoMoreItemsThanPositionsHold) {
  Project project;
  (void)project.AppendDuct(RigidColour, 0, 0, 1, 1);
  PathState state;
  std::string path;
  // The text ends in a comma, which adds no item, so the path has exactly 32767, the largest
  // position a 16-bit signed integer holds. Appending "1" below makes it one too many.
  for (int i = 0; i < 32767; ++i) path += "1,";
  EXPECT_FALSE(ParseInto(path, project, state));
  EXPECT_EQ(state.PathCount(), 32767);
  EXPECT_EQ(state.PathElements.back().Position, 32767);

  const PathState stored = state;
  EXPECT_EQ(ParseInto(path + "1", project, state), "The path lists more than 32767 items.");
  EXPECT_EQ(state, stored);
}

TEST(PathLength, TheLongestPathOfTheLargestProjectIsReadWhole) {
  // 32,767 ducts, each listed once with a comma and a blank: 190,000 characters and more.
  Project project;
  for (int i = 1; i <= 32767; ++i) {
    (void)project.AppendDuct(RigidColour, 0, 0, 1, 1);
    project.Ducts.back().Length = 1000;
    // Each duct drops 1 Pa but the last, which drops 2. A path cut short, or one whose last item
    // was misread, would therefore miss the total of 32766 + 2 = 32768.
    project.Ducts.back().LossPerMetre = i == 32767 ? 2 : 1;
  }
  std::string path;
  for (int i = 1; i <= 32767; ++i) path += std::to_string(i) + ", ";
  ASSERT_GT(path.size(), 190000u);
  const auto computed = ComputePath(path, project, 26);
  ASSERT_TRUE(computed) << computed.error().reason;
  EXPECT_EQ(computed->path.PathCount(), 32767);
  EXPECT_EQ(computed->path.PathElements.back().Duct, 32767);
  EXPECT_DOUBLE_EQ(computed->total, 32766 + 2);
}

TEST_F(PathFixture, ADropTooLargeToHoldIsAnErrorAndKeepsTheStoredPath) {
  ASSERT_TRUE(Calc("1,2"));
  const PathState stored = state;
  // A length and a loss of 1e300 each fit a double, but their product does not. Duct 1 before it
  // shows that a path failing at a later item stores nothing of its start.
  project.Ducts[8].Length = 1e300;
  project.Ducts[8].LossPerMetre = 1e300;
  const auto listed = Calc("1,8");
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error().reason, "The pressure drop of the path is too large to work out.");
  EXPECT_EQ(state, stored);
}
