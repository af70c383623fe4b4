// What a result puts in the calculator's grids and markers, and the values kept of it.
#include <gtest/gtest.h>

#include "lite/ResultsPresenter.h"
#include "support/MemoryGrid.h"

using namespace ventaro;
using namespace ventaro::calc;

namespace {

struct Screen {
  MemoryGrid grid, otherShapes;
  MemoryMarkers markers;
  void Present(const BasisResult& result) {
    lite::PresentResult(result, grid, otherShapes, markers);
  }
  std::string Row(int row) const { return grid.Row(row); }
};

}  // namespace

TEST(ResultsPresenter, TheLossExampleFillsBothGridsAndTheMarkers) {
  Screen s;
  s.Present(CalculateDuct({500, 300, 0.8, {}}, 0, settings::Settings{}));
  const char* rows[] = {"450 250 4.74 0.72", "400 275 4.80 0.74", "375 300 4.68 0.69",
                        "350 325 4.61 0.67", "325 350 4.61 0.67"};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(s.Row(row), rows[row]);
    EXPECT_EQ(s.markers.Marker(row), platform::kGreen);
  }
  EXPECT_EQ(s.otherShapes.Shows(0, 0), "375");
  EXPECT_FALSE(s.otherShapes.Written(0, 1));
  EXPECT_EQ(s.otherShapes.Shows(0, 2), "4.53");
  EXPECT_EQ(s.otherShapes.Shows(0, 3), "0.69");
}

TEST(ResultsPresenter, TheAnalysedFlowIsANoteAcrossRowThree) {
  Screen s;
  s.Present(CalculateDuct({400, 300, 5, {}}, 4, settings::Settings{}));
  EXPECT_EQ(s.Row(2), "400 300 5.00 0.75");
  EXPECT_EQ(s.grid.Shows(3, 1), "( 569");
  EXPECT_EQ(s.grid.Shows(3, 2), "L/s )");
  EXPECT_FALSE(s.grid.Written(3, 0));
  EXPECT_FALSE(s.grid.Written(3, 3));
  for (int row : {0, 1, 4}) EXPECT_FALSE(s.grid.RowWritten(row)) << row;
}

TEST(ResultsPresenter, AStopShowsWhatWasReachedAndLeavesTheMarker) {
  struct Case {
    DuctInputs in;
    std::string row, round;
  };
  const Case cases[] = {
      // A shown width of 0: the row and its round duct, the ratio fails.
      {{0.3, 300, 500, {}}, "0 300 17598.32 1619166720.00", "25 1018.59 1619166720.00"},
      // A round duct of 0 mm: its diameter only.
      {{0.3, 0.3, 0.001, {}}, "0 0 11.66 83672.07", "0  "},
  };
  for (const auto& c : cases) {
    Screen s;
    s.markers.SetMarker(2, platform::kRed);  // from an earlier calculation
    s.Present(CalculateDuct(c.in, 3, settings::Settings{}));
    EXPECT_EQ(s.Row(2), c.row);
    EXPECT_EQ(s.otherShapes.Shows(0, 0) + " " + s.otherShapes.Shows(0, 2) + " " +
                  s.otherShapes.Shows(0, 3),
              c.round);
    EXPECT_EQ(s.markers.Marker(2), platform::kRed);
  }
}

TEST(ShownResults, ALaterResultLaysItsRowsOverTheKeptOnes) {
  lite::ShownResults shown;
  shown.Take(CalculateDuct({500, 300, 0.8, {}}, 0, settings::Settings{}));
  EXPECT_EQ(shown.Text(1, 1), "275");
  shown.Take(CalculateDuct({500, 50, 0.8, {}}, 0, settings::Settings{}));  // stops with no rows
  EXPECT_EQ(shown.Text(1, 1), "275");
  ASSERT_NE(shown.Row(3), nullptr);
  EXPECT_EQ(shown.Row(3)->heightShown, 325);

  // The flow note is written over row 3's middle cells; it is no result row.
  shown.Take(CalculateDuct({400, 300, 5, {}}, 4, settings::Settings{}));
  EXPECT_EQ(shown.Row(3), nullptr);
  EXPECT_EQ(shown.Text(3, 1), "( 569");
  EXPECT_EQ(shown.Text(3, 2), "L/s )");
  EXPECT_EQ(shown.Text(3, 0), "350");
  EXPECT_EQ(shown.Row(2)->widthShown, 400);

  shown.Forget();
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(shown.Row(row), nullptr);
    for (int col = 0; col < 4; ++col) EXPECT_FALSE(shown.Filled(row, col));
  }
  EXPECT_EQ(shown.Text(1, 1), "");
}
