#include "solver/GridPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "solver/FakeProjectSolverView.h"
#include "support/DrawnLines.h"
#include "support/FakePlatform.h"
#include "support/MemoryDuctParametersView.h"

using namespace ventaro;
using namespace ventaro::project;
using namespace ventaro::solver;
using Calls = std::vector<std::string>;

namespace {

// A screen whose Project Solver picture comes out 15000 x 9000 twips: grid cells of 375 x 300.
class SizedScreen final : public platform::Screen {
 public:
  double WidthTwips() const override { return 15200; }
  double HeightTwips() const override { return 10050; }
  double TwipsPerPixelX() const override { return 15; }
  double TwipsPerPixelY() const override { return 15; }
  void SetBusyPointer(bool) override {}
};

std::string Label(double x, double y, const std::string& text) {
  platform::DrawList canvas{9000, 6000};
  canvas.SetTextPosition(x, y);
  canvas.PrintText(text, project::kPictureFont, project::kBlack);
  return Lines(canvas).back();
}

class GridPresenterTest : public ::testing::Test {
 protected:
  project::Project project;
  platform::DrawList picture{15000, 9000};
  FakeProjectSolverView view{&picture};
  SizedScreen screen;
  FakeSound sound;
  MemoryDuctParametersView boxes;
  DuctParametersPresenter parameters{project, boxes, screen};
  GridPresenter editor{project, picture, view, screen, sound, parameters};

  // Clicks through grid points, then forgets what was drawn so far.
  void Chain(std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [x, y] : points) editor.MouseDown(kLeftButton, x, y);
    picture.Forget();
  }
  // Ducts between grid points given in twips of the 15000 x 9000 picture.
  void AddDuct(float colour, double x1, double y1, double x2, double y2) {
    ASSERT_TRUE(project.AppendDuct(colour, x1 / 15000, y1 / 9000, x2 / 15000, y2 / 9000));
  }
  Calls Tail(std::size_t n) const {
    const Calls lines = Lines(picture);
    if (lines.size() < n) return lines;
    return Calls(lines.end() - static_cast<std::ptrdiff_t>(n), lines.end());
  }
  // The calls of a redraw up to the ducts: the clear and the grid lines.
  static Calls GridCalls() {
    Calls calls{"Clear #FFFFFF", "PenWidth 1"};
    for (int i = 1; i < 40; ++i)
      calls.push_back("Line " + std::to_string(375 * i) + " 0 " + std::to_string(375 * i) +
                      " 9000 #C0C0C0");
    for (int i = 1; i < 30; ++i)
      calls.push_back("Line 0 " + std::to_string(300 * i) + " 15000 " + std::to_string(300 * i) +
                      " #C0C0C0");
    calls.push_back("PenWidth 2");
    return calls;
  }
};

struct Duct {
  double x1, y1, x2, y2;
};
void ExpectDuct(const project::Project& project, int n, float colour, Duct at) {
  SCOPED_TRACE("duct " + std::to_string(n));
  ASSERT_LE(n, project.DuctCount());
  const project::DuctRecord& duct = project.Ducts[static_cast<size_t>(n)];
  EXPECT_EQ(duct.Colour, colour);
  EXPECT_DOUBLE_EQ(duct.StartX * 15000, at.x1);
  EXPECT_DOUBLE_EQ(duct.StartY * 9000, at.y1);
  EXPECT_DOUBLE_EQ(duct.EndX * 15000, at.x2);
  EXPECT_DOUBLE_EQ(duct.EndY * 9000, at.y2);
}

}  // namespace

TEST_F(GridPresenterTest, SnapsToTheNearerGridLineWithTiesGoingForward) {
  struct Case {
    double width, height;
    float v;
    std::int16_t axis;
    float snapped;
  };
  const Case cases[] = {
      {15000, 9000, 180, 1, 0},
      {15000, 9000, 200, 1, 375},
      {15000, 9000, 562, 1, 375},
      {15000, 9000, 563, 1, 750},
      {15000, 9000, 14999, 1, 15000},
      {15000, 9000, 149, 2, 0},
      {15000, 9000, 150, 2, 300},  // the half cell goes forward
      // The remainder comes from whole twips, halves to even, and the shift from the exact
      // coordinate, so a fraction of a twip survives the snap.
      {15000, 9000, 186.5f, 1, 0.5f},
      {15000, 9000, 187.5f, 1, 374.5f},
      // A cell that is not a whole number of twips: 375.25, its remainder taken from 375.
      {15010, 9000, 1000, 1, 1125.25f},
      {15000, 9000, 1234, 3, 1234},  // no such axis
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " on axis " + std::to_string(c.axis));
    picture.SetSize(c.width, c.height);
    float v = c.v;
    EXPECT_EQ(editor.SnapToGrid(v, c.axis), c.snapped);
    EXPECT_EQ(v, c.snapped);
  }
}

TEST_F(GridPresenterTest, TheFirstClickMarksAPointAndTheSecondDrawsDuctOne) {
  editor.MouseDown(kLeftButton, 562, 310);
  EXPECT_EQ(Lines(picture), (Calls{"PenWidth 2", "Rectangle 325 250 425 350 #000000"}));
  EXPECT_EQ(project.DuctCount(), 0);
  EXPECT_TRUE(project.ChainOpen);

  picture.Forget();
  editor.MouseDown(kLeftButton, 1130, 905);
  EXPECT_EQ(Lines(picture), (Calls{"PenWidth 2", "Rectangle 1075 850 1175 950 #000000",
                                   "Line 375 300 1125 900 #FF0000", "TextPosition 750 600",
                                   Label(750, 600, "R1")}));
  ExpectDuct(project, 1, project::RigidColour, {375, 300, 1125, 900});
  EXPECT_EQ(project.DuctCount(), 1);
  EXPECT_TRUE(project.ChainOpen);
}

TEST_F(GridPresenterTest, ARightClickEndsTheChainAndTheNextClickStartsANewOne) {
  editor.MouseDown(kLeftButton, 370, 310);    // A
  editor.MouseDown(kLeftButton, 760, 290);    // B
  editor.MouseDown(kMiddleButton, 750, 610);  // C: the middle button draws too
  editor.MouseDown(kRightButton, 4000, 4000);
  editor.MouseDown(kLeftButton, 3000, 3000);  // D
  editor.MouseDown(kLeftButton, 3375, 3300);  // E
  ASSERT_EQ(project.DuctCount(), 3);
  ExpectDuct(project, 1, project::RigidColour, {375, 300, 750, 300});
  ExpectDuct(project, 2, project::RigidColour, {750, 300, 750, 600});
  ExpectDuct(project, 3, project::RigidColour, {3000, 3000, 3375, 3300});
  EXPECT_EQ(boxes.scrollMax, 3);  // the dialog's scroll bar reaches the newest duct
}

TEST_F(GridPresenterTest, TheDuctKindChangesTheNextDuctWithoutEndingTheChain) {
  struct Case {
    int index;
    float colour;
    std::string line, label;
  };
  const Case cases[] = {
      {0, project::RigidColour, "Line 375 300 750 300 #FF0000", "R2"},
      {1, project::FlexibleColour, "Line 375 300 750 300 #0000FF", "F2"},
      {2, project::ConnectionColour, "Line 375 300 750 300 #FFFF00", "C2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    project.Reset();
    project.ChainOpen = false;
    Chain({{0, 300}, {375, 300}});
    ASSERT_TRUE(editor.DuctKindClicked(c.index).ok());
    editor.MouseDown(kLeftButton, 750, 300);
    EXPECT_EQ(Lines(picture, "Line"), (Calls{c.line}));
    EXPECT_EQ(Lines(picture, "Text "), (Calls{Label(562, 300, c.label)}));
    ExpectDuct(project, 2, c.colour, {375, 300, 750, 300});
  }
}

TEST_F(GridPresenterTest, AnUnknownDuctKindIsReportedAndChangesNothing) {
  EXPECT_TRUE(editor.DuctKindClicked(1).ok());
  const auto unknown = editor.DuctKindClicked(3);
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().reason, "Unknown Duct Type");
  EXPECT_EQ(project.DrawColour, project::FlexibleColour);
}

TEST_F(GridPresenterTest, RedrawClearsThenDrawsGridDuctsInOrderAndLabelsLast) {
  AddDuct(project::RigidColour, 375, 300, 1125, 900);
  AddDuct(8421504, 750, 600, 750, 1500);  // a colour of no kind: drawn grey, digits only
  project.PlotShown = true;
  editor.RedrawGrid();

  Calls expected = GridCalls();
  for (const char* call :
       {"Rectangle 325 250 425 350 #000000", "Rectangle 1075 850 1175 950 #000000",
        "Line 375 300 1125 900 #FF0000", "Rectangle 700 550 800 650 #000000",
        "Rectangle 700 1450 800 1550 #000000", "Line 750 600 750 1500 #808080",
        "TextPosition 750 600"})
    expected.push_back(call);
  expected.push_back(Label(750, 600, "R1"));
  expected.push_back("TextPosition 750 1050");
  expected.push_back(Label(750, 1050, "2"));
  EXPECT_EQ(Lines(picture), expected);
  EXPECT_FALSE(project.PlotShown);
}

TEST_F(GridPresenterTest, InitialisingFillsTheScreenAndSizesThePicture) {
  project.ChainOpen = true;
  editor.InitialiseGrid();
  EXPECT_EQ(view.windowLeft, 0);
  EXPECT_EQ(view.windowTop, 0);
  EXPECT_EQ(view.windowWidth, 15200);
  EXPECT_EQ(view.windowHeight, 10050);
  EXPECT_EQ(view.closeLeft, 15200 - 1000 - 100);
  EXPECT_EQ(view.pictureWidth, 15000);
  EXPECT_EQ(view.pictureHeight, 9000);
  Calls grid = GridCalls();
  grid.erase(grid.begin());  // no clear
  grid.pop_back();
  EXPECT_EQ(Lines(picture), grid);
  EXPECT_FALSE(project.ChainOpen);
}

TEST_F(GridPresenterTest, StoredFractionsAreDrawnOnThePictureAsItIsNow) {
  // Drawn on a screen twice as wide: the same grid points, the new picture's coordinates.
  ASSERT_TRUE(project.AppendDuct(project::RigidColour, 0.025, 0.5, 1, 1 / 3.0));
  view.labels = false;
  editor.RedrawGrid();
  EXPECT_EQ(Lines(picture, "Line 375 4500"), (Calls{"Line 375 4500 15000 3000 #FF0000"}));
}

TEST_F(GridPresenterTest, WithLabelsOffNeitherRedrawNorNewDuctsPrintLabels) {
  Chain({{375, 300}, {750, 300}});
  view.labels = false;
  editor.LabelsClicked();
  EXPECT_EQ(Lines(picture).front(), "Clear #FFFFFF");
  EXPECT_EQ(Lines(picture, "Line 375 300"), (Calls{"Line 375 300 750 300 #FF0000"}));
  editor.MouseDown(kLeftButton, 750, 300);
  editor.MouseDown(kLeftButton, 750, 600);
  EXPECT_EQ(project.DuctCount(), 2);
  EXPECT_TRUE(Lines(picture, "Text").empty());
  EXPECT_TRUE(Lines(picture, "TextPosition").empty());

  view.labels = true;
  editor.LabelsClicked();
  EXPECT_EQ(Lines(picture, "Text "), (Calls{Label(562, 300, "R1"), Label(750, 450, "R2")}));
}

TEST_F(GridPresenterTest, RemoveLastDuctKeepsTheOnlyDuct) {
  Chain({{375, 300}, {750, 300}});
  editor.LessDuctClicked();
  EXPECT_EQ(project.DuctCount(), 1);
  EXPECT_TRUE(Lines(picture).empty());
  EXPECT_TRUE(project.ChainOpen);
}

TEST_F(GridPresenterTest, RemoveLastDuctOfThreeLeavesTwoOnARedrawnPicture) {
  Chain({{375, 300}, {750, 300}, {750, 600}, {1125, 600}});
  boxes.scrollValue = 3;
  parameters.ScrollChanged();
  picture.Forget();
  const project::DuctRecord second = project.Ducts[2];

  editor.LessDuctClicked();
  EXPECT_EQ(project.DuctCount(), 2);
  ASSERT_EQ(project.Ducts.size(), 3u);
  EXPECT_EQ(project.Ducts[2], second);
  EXPECT_EQ(boxes.scrollMax, 2);
  EXPECT_EQ(boxes.scrollValue, 2);
  EXPECT_EQ(Lines(picture, "Line 750 600"), Calls{});  // duct 3 is gone
  EXPECT_EQ(Lines(picture).front(), "Clear #FFFFFF");
  EXPECT_EQ(Lines(picture, "Text "), (Calls{Label(562, 300, "R1"), Label(750, 450, "R2")}));
  EXPECT_FALSE(project.ChainOpen);
}

TEST_F(GridPresenterTest, EveryRedrawClosesTheChain) {
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"redraw", [&] { editor.RedrawGrid(); }},
      {"labels", [&] { editor.LabelsClicked(); }},
      {"highlight", [&] { editor.HighlightDuct(1); }},
      {"remove", [&] { editor.LessDuctClicked(); }},
      {"parameters",
       [&] {
         view.param = true;
         editor.ParamClicked();
       }},
  };
  for (const auto& [name, action] : actions) {
    SCOPED_TRACE(name);
    project.Reset();
    project.ChainOpen = false;
    view.param = false;
    Chain({{375, 300}, {750, 300}, {750, 600}});
    action();
    const int before = project.DuctCount();
    editor.MouseDown(kLeftButton, 1125, 600);
    EXPECT_EQ(project.DuctCount(), before);  // the click only marked a point
    editor.MouseDown(kLeftButton, 1125, 900);
    ExpectDuct(project, before + 1, project::RigidColour, {1125, 600, 1125, 900});
  }
}

TEST_F(GridPresenterTest, TheSolvedProjectOnlyBeeps) {
  Chain({{375, 300}, {750, 300}, {750, 600}});
  project.ProjectSolved = true;
  const project::Project before = project;

  editor.MouseDown(kLeftButton, 1125, 600);
  editor.MouseDown(kRightButton, 1125, 600);
  editor.LessDuctClicked();
  EXPECT_EQ(sound.beeps, 3);
  EXPECT_TRUE(Lines(picture).empty());
  EXPECT_EQ(project.Ducts, before.Ducts);
  EXPECT_TRUE(project.ChainOpen);
}

TEST_F(GridPresenterTest, HighlightRedrawsThenDrawsTheDuctThickAndGreen) {
  AddDuct(project::RigidColour, 375, 300, 750, 300);
  AddDuct(project::FlexibleColour, 750, 300, 750, 600);
  editor.HighlightDuct(2);
  EXPECT_EQ(Lines(picture).front(), "Clear #FFFFFF");
  EXPECT_EQ(Tail(5), (Calls{"PenWidth 4", "Line 750 300 750 600 #00FF00", "TextPosition 750 450",
                            Label(750, 450, "F2"), "PenWidth 2"}));

  picture.Forget();
  editor.HighlightDuct(0);
  EXPECT_TRUE(Lines(picture).empty());
}

// A picture that keeps the network it shows has the old highlight taken back, not redrawn
// over: a duct drawn again at width 2 leaves the wider green showing along both its sides.
TEST_F(GridPresenterTest, MovingTheHighlightTakesBackTheOldOneWithoutARedraw) {
  picture.keeps = true;
  AddDuct(project::RigidColour, 375, 300, 750, 300);
  AddDuct(project::ConnectionColour, 750, 300, 750, 600);
  editor.HighlightDuct(1);
  EXPECT_EQ(Lines(picture).front(), "Clear #FFFFFF");
  EXPECT_EQ(Tail(6)[0], "Keep");  // the network, before the highlight

  const Calls greenC2{"RestoreKept",          "PenWidth 4",          "Line 750 300 750 600 #00FF00",
                      "TextPosition 750 450", Label(750, 450, "C2"), "PenWidth 2"};
  // The solve's marking keeps the chain as it is; the highlight closes it and sizes the window,
  // as a redraw does.
  for (const bool solving : {true, false}) {
    editor.HighlightDuct(1);
    project.ChainOpen = true;
    view.windowWidth = 0;
    picture.Forget();
    if (solving)
      editor.MarkDuct(2);
    else
      editor.HighlightDuct(2);
    EXPECT_EQ(Lines(picture), greenC2);
    EXPECT_EQ(project.ChainOpen, solving);
    EXPECT_EQ(view.windowWidth == 0, solving);
  }
}

// Where the picture holds more than the network as last drawn (a duct drawn since, the plot,
// a picture that keeps nothing, a clear or a resize), the highlight comes on a full redraw.
TEST_F(GridPresenterTest, TheHighlightRedrawsWhereThePictureHoldsMoreThanTheNetwork) {
  struct Case {
    const char* what;
    bool keeps;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"keeps nothing", false, [] {}},
      {"a duct drawn since", true,
       [this] {
         editor.MouseDown(kLeftButton, 1125, 300);
         editor.MouseDown(kLeftButton, 1500, 300);
       }},
      {"a lone end mark", true,
       [this] {
         project.ChainOpen = false;
         editor.MouseDown(kLeftButton, 3000, 3000);
       }},
      {"the plot", true, [this] { project.PlotShown = true; }},
      {"cleared", true, [this] { picture.Clear(project::kPictureBackground); }},
      {"resized", true, [this] { picture.SetSize(12000, 9000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture.keeps = c.keeps;
    project.Reset();
    AddDuct(project::RigidColour, 375, 300, 750, 300);
    AddDuct(project::FlexibleColour, 750, 300, 750, 600);
    editor.HighlightDuct(1);
    for (const auto& move : std::vector<std::function<void()>>{[&] { editor.MarkDuct(2); },
                                                               [&] { editor.HighlightDuct(2); }}) {
      editor.HighlightDuct(1);
      c.before();
      picture.Forget();
      move();
      ASSERT_FALSE(Lines(picture).empty());
      EXPECT_EQ(Lines(picture).front(), "Clear #FFFFFF");
      EXPECT_EQ(Lines(picture, "Line 375 300 750 300 #00FF00"), Calls{});
      EXPECT_EQ(Tail(4)[0], "Line 750 300 750 600 #00FF00");
      EXPECT_FALSE(project.PlotShown);
    }
  }
}

TEST_F(GridPresenterTest, ShowingTheParametersHighlightsDuctOneAndHidingRedraws) {
  Chain({{375, 300}, {750, 300}, {750, 600}});
  boxes.scrollValue = 2;
  view.param = true;
  editor.ParamClicked();
  EXPECT_TRUE(boxes.visible);
  EXPECT_EQ(boxes.scrollValue, 1);
  EXPECT_EQ(boxes.label, "R1");
  EXPECT_EQ(Tail(5), (Calls{"PenWidth 4", "Line 375 300 750 300 #00FF00", "TextPosition 562 300",
                            Label(562, 300, "R1"), "PenWidth 2"}));

  // The dialog highlights the duct it shows through the editor.
  picture.Forget();
  parameters.ShowDuct(2);
  EXPECT_EQ(Lines(picture).front(), "Clear #FFFFFF");
  EXPECT_EQ(Lines(picture, "Line 375 300 750 300 #00FF00"), Calls{});
  EXPECT_EQ(Tail(4)[0], "Line 750 300 750 600 #00FF00");

  picture.Forget();
  view.param = false;
  editor.ParamClicked();
  EXPECT_FALSE(boxes.visible);
  EXPECT_EQ(Lines(picture).front(), "Clear #FFFFFF");
  EXPECT_EQ(Lines(picture, "PenWidth 4"), Calls{});
}

// The dialog's duct is marked while a solve runs, keeping the chain and the window as they are,
// and highlighted otherwise, as a redraw does; an editor that goes leaves the dialog without a
// grid.
TEST_F(GridPresenterTest, TheDialogsDuctIsMarkedWhileASolveRunsAndHighlightedOtherwise) {
  picture.keeps = true;
  AddDuct(project::RigidColour, 375, 300, 750, 300);
  AddDuct(project::ConnectionColour, 750, 300, 750, 600);
  boxes.visible = true;
  boxes.scrollValue = 2;
  for (const bool solving : {true, false, true, false}) {
    SCOPED_TRACE(solving);
    editor.HighlightDuct(1);
    editor.FollowSolve(solving);
    project.ChainOpen = true;
    view.windowWidth = 0;
    picture.Forget();
    parameters.ShowDuct(2);
    EXPECT_EQ(Tail(5)[1], "Line 750 300 750 600 #00FF00");
    EXPECT_EQ(project.ChainOpen, solving);
    EXPECT_EQ(view.windowWidth == 0, solving);
  }

  platform::DrawList other{15000, 9000};
  {
    GridPresenter gone{project, other, view, screen, sound, parameters};
    parameters.ShowDuct(1);
    EXPECT_FALSE(Lines(other).empty());
  }
  other.Forget();
  picture.Forget();
  parameters.ShowDuct(2);
  EXPECT_TRUE(Lines(other).empty());
  EXPECT_TRUE(Lines(picture).empty());
  EXPECT_EQ(boxes.label, "C2");
}

TEST_F(GridPresenterTest, ShowingTheParametersOfAnEmptyProjectHighlightsNothing) {
  view.param = true;
  editor.ParamClicked();
  EXPECT_TRUE(boxes.visible);
  EXPECT_TRUE(Lines(picture).empty());
}

TEST_F(GridPresenterTest, AFullProjectRefusesAnotherDuct) {
  for (int i = 0; i < project::kMaxDucts; ++i) AddDuct(project::RigidColour, 0, 0, 375, 300);
  Chain({{375, 300}});
  editor.MouseDown(kLeftButton, 750, 300);
  EXPECT_EQ(project.DuctCount(), project::kMaxDucts);
  EXPECT_EQ(sound.beeps, 1);
  EXPECT_TRUE(Lines(picture).empty());
}

// The pointer tool's duct is highlighted as HighlightDuct does it and stays selected while it is
// the one shown green: it follows the dialog, and any other picture leaves nothing selected.
TEST_F(GridPresenterTest, TheSelectedDuctIsTheOneShownGreen) {
  AddDuct(project::RigidColour, 375, 300, 750, 300);
  AddDuct(project::FlexibleColour, 750, 300, 750, 600);
  AddDuct(project::RigidColour, 750, 600, 1125, 600);
  editor.Select(2);
  EXPECT_EQ(editor.Selected(), 2);
  EXPECT_EQ(Tail(5), (Calls{"PenWidth 4", "Line 750 300 750 600 #00FF00", "TextPosition 750 450",
                            Label(750, 450, "F2"), "PenWidth 2"}));

  boxes.visible = true;
  parameters.ShowDuct(3);
  EXPECT_EQ(editor.Selected(), 3);
  EXPECT_EQ(Tail(4)[0], "Line 750 600 1125 600 #00FF00");

  picture.Forget();
  editor.Select(0);
  editor.Select(4);
  EXPECT_TRUE(Lines(picture).empty());
  EXPECT_EQ(editor.Selected(), 3);

  const std::pair<const char*, std::function<void()>> others[] = {
      {"redraw", [&] { editor.RedrawGrid(); }},
      {"grid", [&] { editor.InitialiseGrid(); }},
      {"another highlight", [&] { editor.HighlightDuct(1); }},
      {"a run",
       [&] {
         editor.HighlightDucts({1, 2});
       }},
      {"a solve's mark", [&] { editor.MarkDuct(2); }},
  };
  for (const auto& [name, action] : others) {
    SCOPED_TRACE(name);
    editor.Select(3);
    action();
    EXPECT_EQ(editor.Selected(), 0);
  }
}

// After a delete from the middle the redrawn labels carry the new numbers: the former duct 4,
// at its own midpoint, reads R3.
TEST_F(GridPresenterTest, ARedrawAfterADeleteLabelsTheLaterDuctsRenumbered) {
  Chain({{375, 300}, {750, 300}, {750, 600}, {1125, 600}, {1125, 900}});
  ASSERT_TRUE(project.DeleteDuct(3));
  editor.RedrawGrid();
  EXPECT_EQ(Lines(picture, "Text "),
            (Calls{Label(562, 300, "R1"), Label(750, 450, "R2"), Label(1125, 750, "R3")}));
}
