#include <gtest/gtest.h>

#include <vector>

#include "calc/CalcError.h"
#include "calc/Calculator.h"
#include "platform/NumberText.h"
#include "support/CloseTo.h"

using namespace ventaro;
using namespace ventaro::calc;

namespace {

// A row as the grid shows it.
struct ShownRow {
  int row;
  double width, height, velocity, loss;
};

void ExpectRows(const BasisResult& result, const std::vector<ShownRow>& expected) {
  ASSERT_EQ(result.rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ResultRow& r = result.rows[i];
    const ShownRow& e = expected[i];
    EXPECT_EQ(r.row, e.row);
    EXPECT_EQ(r.widthShown, e.width) << "row " << e.row;
    EXPECT_EQ(r.heightShown, e.height) << "row " << e.row;
    EXPECT_EQ(r.velocityShown, e.velocity) << "row " << e.row;
    EXPECT_EQ(r.lossShown, e.loss) << "row " << e.row;
  }
}

void ExpectRound(const BasisResult& result, double diameter, double velocity, double loss) {
  ASSERT_TRUE(result.round.has_value());
  EXPECT_EQ(result.round->diameter.shown, diameter);
  ASSERT_TRUE(result.round->velocity && result.round->loss);
  EXPECT_EQ(result.round->velocity->shown, velocity);
  EXPECT_EQ(result.round->loss->shown, loss);
}

const std::vector<ShownRow> kLossRows = {{0, 450, 250, 4.74, 0.72},
                                         {1, 400, 275, 4.80, 0.74},
                                         {2, 375, 300, 4.68, 0.69},
                                         {3, 350, 325, 4.61, 0.67},
                                         {4, 325, 350, 4.61, 0.67}};

}  // namespace

TEST(Bases, SizeByLossExample) {
  const auto result = CalculateDuct({500, 300, 0.8, {}}, 0, settings::Settings{});
  EXPECT_EQ(result.error, std::nullopt);
  ExpectRows(result, kLossRows);
  for (const auto& row : result.rows) EXPECT_EQ(row.marker, platform::kGreen) << row.row;
  ExpectRound(result, 375, 4.53, 0.69);
  EXPECT_FALSE(result.flow.has_value());
  EXPECT_FALSE(result.basisUnavailable);
}

TEST(Bases, SizeByVelocityGivesTheSameRows) {
  const auto result = CalculateDuct({500, 300, 5, {}}, 1, settings::Settings{});
  EXPECT_EQ(result.error, std::nullopt);
  ExpectRows(result, kLossRows);
}

TEST(Bases, SizeCappedTakesTheLossCapAndTheVelocityCap) {
  const auto result = CalculateDuct({500, 300, 0.5, 6}, 2, settings::Settings{});
  ASSERT_EQ(result.rows.size(), 5u);
  const ResultRow& middle = result.rows[2];
  EXPECT_EQ(middle.widthShown, 450);
  EXPECT_EQ(middle.heightShown, 300);
  EXPECT_EQ(middle.velocityShown, 3.92);
  EXPECT_EQ(middle.lossShown, 0.45);
  ASSERT_TRUE(result.round.has_value());
  EXPECT_EQ(result.round->diameter.shown, 425);
}

TEST(Bases, AnalyseByFlowGivesRowTwoOnly) {
  const auto result = CalculateDuct({400, 300, 500, {}}, 3, settings::Settings{});
  EXPECT_EQ(result.error, std::nullopt);
  ExpectRows(result, {{2, 400, 300, 4.39, 0.59}});
  EXPECT_EQ(result.rows[0].marker, platform::kGreen);
  ExpectRound(result, 400, 3.98, 0.59);
  EXPECT_FALSE(result.flow.has_value());
}

TEST(Bases, AnalyseByVelocityGivesTheFlow) {
  const auto result = CalculateDuct({400, 300, 5, {}}, 4, settings::Settings{});
  EXPECT_EQ(result.error, std::nullopt);
  ExpectRows(result, {{2, 400, 300, 5.00, 0.75}});
  ExpectRound(result, 400, 4.53, 0.75);
  ASSERT_TRUE(result.flow.has_value());
  EXPECT_EQ(result.flow->shown, 569);
  EXPECT_TRUE(IsCloseTo(result.flow->value, 569.35, 1.7e-5));
}

TEST(Bases, AStopBeforeTheFirstRowGivesNoRows) {
  struct Case {
    const char* what;
    DuctInputs in;
    std::int16_t basis;
  };
  const Case cases[] = {
      {"the first row's height is 0", {500, 50, 0.8, {}}, 0},
      {"a velocity cap that is no number", {500, 300, 0.5, {}}, 2},
      {"a target beyond single precision", {500, 300, 1e300, {}}, 1},
      {"a velocity cap beyond single precision", {500, 300, 0.5, 1e300}, 2},
      {"a zero flow", {0, 300, 0.8, {}}, 0},
      {"a zero width in an analysis", {0, 300, 500, {}}, 3},
  };
  for (const auto& c : cases) {
    const auto result = CalculateDuct(c.in, c.basis, settings::Settings{});
    EXPECT_TRUE(result.error.has_value()) << c.what;
    EXPECT_TRUE(result.rows.empty()) << c.what;
    EXPECT_FALSE(result.round.has_value()) << c.what;
    EXPECT_FALSE(result.basisUnavailable) << c.what;
  }
}

TEST(Bases, AShownSideOfZeroLeavesTheRowWithoutAMarker) {
  // 0.3 mm shows as 0: the ratio of the shown sides divides by zero, after the row and its
  // round duct (raised to 25 mm) are complete.
  const auto result = CalculateDuct({0.3, 300, 500, {}}, 3, settings::Settings{});
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->reason, "division by zero");
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.rows[0].widthShown, 0);
  EXPECT_EQ(result.rows[0].heightShown, 300);
  EXPECT_EQ(result.rows[0].marker, std::nullopt);
  ASSERT_TRUE(result.round.has_value());
  EXPECT_EQ(result.round->diameter.shown, 25);
  EXPECT_TRUE(result.round->velocity.has_value());
  EXPECT_TRUE(result.round->loss.has_value());
}

TEST(Bases, ARoundDuctOfZeroShowsOnlyItsDiameter) {
  // A 0.3 x 0.3 mm duct's equivalent diameter rounds to 0 mm, which cannot carry the flow.
  const auto result = CalculateDuct({0.3, 0.3, 0.001, {}}, 3, settings::Settings{});
  ASSERT_TRUE(result.error.has_value());
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.rows[0].marker, std::nullopt);
  ASSERT_TRUE(result.round.has_value());
  EXPECT_EQ(result.round->diameter.shown, 0);
  EXPECT_FALSE(result.round->velocity.has_value());
  EXPECT_FALSE(result.round->loss.has_value());
}

TEST(Bases, UnknownBasisCalculatesNothing) {
  const std::int16_t bases[] = {-1, 5, 9};
  for (std::int16_t basis : bases) {
    const auto result = CalculateDuct({500, 300, 0.8, {}}, basis, settings::Settings{});
    EXPECT_TRUE(result.basisUnavailable) << basis;
    EXPECT_TRUE(result.rows.empty());
    EXPECT_FALSE(result.round.has_value());
    EXPECT_EQ(result.error, std::nullopt);
  }
}

TEST(AddResultRow, AnErrorKeepsTheRowAndTheDiameterWithoutAMarker) {
  BasisResult out;
  // A round duct of diameter 0 cannot carry the flow: the error comes after the row.
  EXPECT_THROW(AddResultRow(out, 400, 300, 4, 0.5f, 0, 0.5, 2), CalcError);
  ExpectRows(out, {{2, 400, 300, 4.00, 0.50}});
  EXPECT_EQ(out.rows[0].marker, std::nullopt);
  ASSERT_TRUE(out.round.has_value());
  EXPECT_EQ(out.round->diameter.shown, 0);
  EXPECT_FALSE(out.round->velocity.has_value());
  EXPECT_FALSE(out.round->loss.has_value());
}

TEST(AddResultRow, MarkerColourFollowsTheAspectRatio) {
  struct Case {
    float width, height;
    platform::Colour colour;
  };
  const Case cases[] = {{1000, 250, platform::kGreen},  {1000, 225, platform::kYellow},
                        {1000, 200, platform::kYellow}, {1000, 125, platform::kOrange},
                        {1000, 100, platform::kRed},    {250, 1000, platform::kGreen},
                        {100, 1000, platform::kRed}};
  for (const auto& k : cases) {
    BasisResult out;
    AddResultRow(out, k.width, k.height, 3, 0.5f, 0.4, 0.5, 1);
    ASSERT_EQ(out.rows.size(), 1u);
    EXPECT_EQ(out.rows[0].marker, k.colour) << k.width << " x " << k.height;
    EXPECT_FALSE(out.round.has_value());  // only row 2 has one
  }
}

TEST(AddResultRow, RatioUsesTheWholeMillimetresShown) {
  BasisResult out;
  // 1000.4 x 249.6 shows as 1000 x 250: ratio 4, green, though the raw sizes give 4.008.
  AddResultRow(out, 1000.4f, 249.6f, 3, 0.5f, 0.4, 0.5, 0);
  ExpectRows(out, {{0, 1000, 250, 3.00, 0.50}});
  EXPECT_EQ(out.rows[0].width, 1000.4f);
  EXPECT_EQ(out.rows[0].marker, platform::kGreen);
}

TEST(Bases, TheScreenSeparatorLeavesTheResultAlone) {
  platform::SetScreenDecimalSeparator(',');
  const auto result = CalculateDuct({500, 300, 0.8, {}}, 0, settings::Settings{});
  platform::SetScreenDecimalSeparator('.');
  ExpectRows(result, kLossRows);
  EXPECT_EQ(result.rows[2].marker, platform::kGreen);
}
