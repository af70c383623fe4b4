#include "pressure/PressurePlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/GridEditor.h"
#include "support/FakePlatform.h"
#include "support/PathFixture.h"

using namespace pressure;
using Calls = std::vector<std::string>;

namespace {

std::string Label(double x, double y, const std::string& text) {
  RecordingCanvas canvas;
  canvas.SetTextPosition(x, y);
  canvas.PrintText(text, solver::kPictureFont, solver::kBlack);
  return canvas.calls.back();
}

// The lines of the profile: everything drawn after the pen widens to 2.
Calls Profile(const RecordingCanvas& picture) {
  Calls lines;
  bool wide = false;
  for (const std::string& call : picture.calls) {
    if (call == "PenWidth 2") wide = true;
    if (wide && call.rfind("Line", 0) == 0) lines.push_back(call);
  }
  return lines;
}

// The labels printed on the picture's top edge, above the elements.
Calls TopLabels(const RecordingCanvas& picture) {
  Calls labels;
  for (const std::string& call : picture.Calls("Text "))
    if (call.find(" 0 \"Arial\"") != std::string::npos) labels.push_back(call);
  return labels;
}

}  // namespace

// 10000 x 8000 twips: the frame runs from (500, 400) to (9500, 7600).
TEST(PressurePlot, OneRigidDuctIsADiagonalAcrossTheFrame) {
  RecordingCanvas picture(10000, 8000);
  solver::Project project;
  PathState path = MakePath({{solver::RigidColour, 5000, 12.34}});

  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  EXPECT_EQ(picture.calls,
            (Calls{"Clear #FFFFFF", "PenWidth 1", "LineStyle Solid",
                   "Rectangle 500 400 9500 7600 #000000", "LineStyle Dashed",
                   "Line 9500 400 9500 7600 #000000", "Line 500 7600 9500 7600 #000000",
                   "LineStyle Solid", "PenWidth 2", "Line 500 400 9500 7600 #FF0000",
                   "TextPosition 550 7400", Label(550, 7400, "12"), "TextPosition 9450 7600",
                   Label(9450, 7600, "5.0"), "TextPosition 5000 0", Label(5000, 0, "R1")}));
  EXPECT_TRUE(project.PlotShown);
}

TEST(PressurePlot, AConnectionWithoutLengthIsAVerticalStepOfItsDrop) {
  // 1 mm and 1/240 Pa a twip.
  RecordingCanvas picture(10000, 8000);
  solver::Project project;
  PathState path = MakePath({{solver::RigidColour, 3000, 10},
                             {solver::ConnectionColour, 0, 5},
                             {solver::FlexibleColour, 6000, 15}});

  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  EXPECT_EQ(Profile(picture),
            (Calls{"Line 500 400 3500 2800 #FF0000", "Line 3500 2800 3500 4000 #FFFF00",
                   "Line 3500 4000 9500 7600 #0000FF"}));
  EXPECT_EQ(picture.Calls("Line 3500 400 3500 7600").size(), 2u);  // both boundaries there
  EXPECT_EQ(picture.Calls("Text "),
            (Calls{Label(550, 2600, "10"), Label(550, 3800, "15"), Label(550, 7400, "30"),
                   Label(3450, 7600, "3.0"), Label(3450, 7600, "3.0"), Label(9450, 7600, "9.0"),
                   Label(2000, 0, "R1"), Label(3500, 0, "C2"), Label(6500, 0, "F3")}));
}

TEST(PressurePlot, ElementsAreLabelledByTheirPlaceInThePath) {
  struct Case {
    const char* name;
    PathState path;
    Calls labels;
  };
  const Case cases[] = {
      {"the same duct twice",
       MakePath({{solver::RigidColour, 1000, 5}, {solver::RigidColour, 1000, 5}}),
       {Label(2750, 0, "R1"), Label(7250, 0, "R2")}},
      {"a colour of no kind",
       MakePath({{solver::FlexibleColour, 1000, 5}, {8421504, 1000, 5}}),
       {Label(2750, 0, "F1")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCanvas picture(10000, 8000);
    solver::Project project;
    PathState path = c.path;
    ASSERT_TRUE(PlotPressure(path, picture, project).ok());
    EXPECT_EQ(TopLabels(picture), c.labels);
  }
  RecordingCanvas picture(10000, 8000);
  solver::Project project;
  PathState path = cases[0].path;
  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  EXPECT_EQ(Profile(picture),
            (Calls{"Line 500 400 5000 4000 #FF0000", "Line 5000 4000 9500 7600 #FF0000"}));
}

TEST(PressurePlot, APathWithoutLengthOrDropIsNotPlotted) {
  struct Case {
    const char* name;
    PathState path;
    std::string reason;
  };
  const Case cases[] = {
      {"connections only",
       MakePath({{solver::ConnectionColour, 0, 4}, {solver::ConnectionColour, 0, 2}}),
       "No plot can be drawn: the listed path has no length."},
      {"an empty path", PathState{}, "No plot can be drawn: the listed path has no length."},
      {"figures all zero but length", MakePath({{solver::RigidColour, 2500, 0}}),
       "No plot can be drawn: the listed path has no pressure drop."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool shown : {false, true}) {
      RecordingCanvas picture(10000, 8000);
      solver::Project project;
      project.PlotShown = shown;
      // The plot already on screen stays the one that prints.
      PathState path = c.path;
      const ListedPath onScreen = MakePath({{solver::RigidColour, 1000, 5}});
      path.Plotted = onScreen;
      const auto result = PlotPressure(path, picture, project);
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error().reason, c.reason);
      EXPECT_EQ(picture.calls, Calls{});
      EXPECT_EQ(project.PlotShown, shown);
      EXPECT_EQ(path.Plotted, onScreen);
    }
  }
}
