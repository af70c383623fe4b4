#include <gtest/gtest.h>

#include <map>

#include "calc/CalcError.h"
#include "calc/Calculator.h"
#include "shell/platform/MemoryGrid.h"
#include "shell/platform/NumberText.h"
#include "support/ScriptedDialogs.h"

using namespace calculator;

namespace {

class Boxes : public BasisBoxes {
 public:
  std::map<int, std::string> text{{0, "0.8"}, {1, "5"}, {2, "0.8"}, {9, "5"}, {3, "500"}, {4, "5"}};
  std::string BoxText(int index) const override { return text.at(index); }
};

struct Calculator {
  Settings settings;
  platform::MemoryGrid grid, otherShapes;
  platform::MemoryMarkers markers;
  Boxes boxes;
  ScriptedDialogs dialogs;
  int reminders = 0;
  MinorEnv env{settings, grid, otherShapes, markers, boxes, dialogs, [this] { ++reminders; }};

  std::string Row(int row) const {
    std::string out;
    for (int col = 0; col < 4; ++col) out += (col ? " " : "") + grid.CellText(row, col);
    return out;
  }
  std::string Round() const {
    return otherShapes.CellText(0, 0) + " " + otherShapes.CellText(0, 2) + " " +
           otherShapes.CellText(0, 3);
  }
};

const std::vector<std::string> kLossRows = {"450 250 4.74 0.72", "400 275 4.80 0.74",
                                            "375 300 4.68 0.69", "350 325 4.61 0.67",
                                            "325 350 4.61 0.67"};

}  // namespace

TEST(Bases, SizeByLossExample) {
  Calculator c;
  EXPECT_EQ(CalculateDuct(500, 300, 0, 0, c.env), std::nullopt);
  EXPECT_EQ(c.reminders, 1);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(c.Row(row), kLossRows[static_cast<size_t>(row)]);
    EXPECT_EQ(c.markers.Marker(row), kGreen);
  }
  EXPECT_EQ(c.Round(), "375 4.53 0.69");
}

TEST(Bases, SizeByVelocityGivesTheSameRows) {
  Calculator c;
  CalculateDuct(500, 300, 0, 1, c.env);
  for (int row = 0; row < 5; ++row) EXPECT_EQ(c.Row(row), kLossRows[static_cast<size_t>(row)]);
}

TEST(Bases, SizeCappedReadsBoxesTwoAndNine) {
  Calculator c;
  c.boxes.text[2] = "0.5";
  c.boxes.text[9] = "6";
  CalculateDuct(500, 300, 0, 2, c.env);
  EXPECT_EQ(c.Row(2), "450 300 3.92 0.45");
  EXPECT_EQ(c.otherShapes.CellText(0, 0), "425");
}

TEST(Bases, AnalyseByFlowShowsRowTwoOnly) {
  Calculator c;
  CalculateDuct(400, 300, 500, 3, c.env);
  EXPECT_EQ(c.Row(2), "400 300 4.39 0.59");
  EXPECT_EQ(c.Round(), "400 3.98 0.59");
  for (int row : {0, 1, 3, 4}) EXPECT_FALSE(c.grid.RowWritten(row)) << row;
}

TEST(Bases, AnalyseByVelocityShowsTheFlowInRowThree) {
  Calculator c;
  CalculateDuct(400, 300, 5, 4, c.env);
  EXPECT_EQ(c.Row(2), "400 300 5.00 0.75");
  EXPECT_EQ(c.grid.CellText(3, 1), "( 569");
  EXPECT_EQ(c.grid.CellText(3, 2), "L/s )");
}

TEST(Bases, TooLowAHeightStopsAtOnceWithNoRows) {
  Calculator c;
  const auto error = CalculateDuct(500, 50, 0, 0, c.env);
  ASSERT_TRUE(error.has_value());
  for (int row = 0; row < 5; ++row) EXPECT_FALSE(c.grid.RowWritten(row));
  EXPECT_FALSE(c.otherShapes.RowWritten(0));
  EXPECT_TRUE(c.dialogs.shown.empty());
}

TEST(Bases, ATargetThatIsNotANumberStopsQuietly) {
  Calculator c;
  c.boxes.text[0] = "abc";
  EXPECT_TRUE(CalculateDuct(500, 300, 0, 0, c.env).has_value());
  EXPECT_FALSE(c.grid.RowWritten(0));
  EXPECT_TRUE(c.dialogs.shown.empty());
}

TEST(ShowResultRow, AnErrorKeepsTheCellsWrittenAndTheOldMarker) {
  Calculator c;
  // A round duct of diameter 0 cannot carry the flow: the error comes after the row's cells.
  EXPECT_THROW(ShowResultRow(400, 300, 4, 0.5f, 0, 0.5, 2, c.env), CalcError);
  EXPECT_EQ(c.Row(2), "400 300 4.00 0.50");
  EXPECT_EQ(c.otherShapes.CellText(0, 0), "0");
  EXPECT_EQ(c.markers.Marker(2), std::nullopt);
}

TEST(Bases, UnknownBasisShowsTheMessage) {
  Calculator c;
  CalculateDuct(500, 300, 0, 5, c.env);
  ASSERT_EQ(c.dialogs.shown.size(), 1u);
  EXPECT_EQ(c.dialogs.shown[0].prompt,
            "Error in Calculation.  Calculation basis not yet available.");
  EXPECT_EQ(c.dialogs.shown[0].title, "Ventaro");
  EXPECT_EQ(c.dialogs.shown[0].icon, platform::Icon::None);
  EXPECT_FALSE(c.grid.RowWritten(2));
}

TEST(ShowResultRow, MarkerColourFollowsTheAspectRatio) {
  struct Case {
    float width, height;
    platform::Colour colour;
  };
  const Case cases[] = {{1000, 250, kGreen},  {1000, 225, kYellow}, {1000, 200, kYellow},
                        {1000, 125, kOrange}, {1000, 100, kRed},    {250, 1000, kGreen},
                        {100, 1000, kRed}};
  for (const auto& k : cases) {
    Calculator c;
    ShowResultRow(k.width, k.height, 3, 0.5f, 0.4, 0.5, 1, c.env);
    EXPECT_EQ(c.markers.Marker(1), k.colour) << k.width << " x " << k.height;
  }
}

TEST(ShowResultRow, RatioUsesTheWholeMillimetresShown) {
  Calculator c;
  // 1000.4 x 249.6 shows as 1000 x 250: ratio 4, green, though the raw sizes give 4.008.
  ShowResultRow(1000.4f, 249.6f, 3, 0.5f, 0.4, 0.5, 0, c.env);
  EXPECT_EQ(c.Row(0), "1000 250 3.00 0.50");
  EXPECT_EQ(c.markers.Marker(0), kGreen);
}

TEST(Bases, DecimalCommaOnScreen) {
  numtext::SetScreenDecimalSeparator(',');
  Calculator c;
  c.boxes.text[0] = "0,8";
  CalculateDuct(500, 300, 0, 0, c.env);
  numtext::SetScreenDecimalSeparator('.');
  EXPECT_EQ(c.Row(2), "375 300 4,68 0,69");
  EXPECT_EQ(c.markers.Marker(2), kGreen);
}
