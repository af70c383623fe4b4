/*
 * Checks the pressure plot by reading back the drawing calls it records as lines of text. MakePath
 * builds a path from colours, lengths and drops, PlotPressure draws it into a DrawList, and
 * helpers pick out the profile, the top labels or the box of each text. The first tests compare
 * exact coordinates on a picture of 10000 by 8000 twips, whose scales work out to round numbers.
 * The later ones check only that labels stay clear of each other, on screens of two sizes and on
 * the printed page.
 */
#include "pressure/PressurePlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "project/NetworkDrawing.h"
#include "report/Printouts.h"
#include "support/FakePlatform.h"
#include "support/PathFixture.h"
#include "support/RecordingPrinter.h"

using namespace ventaro;
using namespace ventaro::pressure;
using namespace ventaro::report;
using Calls = std::vector<std::string>;

namespace {

// The line that a text at this place should leave in the recording, made by printing it on a
// canvas of its own. SetTextPosition records a line too, so the text is the last one.
std::string Label(double x, double y, const std::string& text) {
  platform::DrawList canvas{9000, 6000};
  canvas.SetTextPosition(x, y);
  canvas.PrintText(text, project::kPictureFont, project::kBlack);
  return Lines(canvas).back();
}

// The lines of the profile: everything drawn after the pen widens to 2.
Calls Profile(const platform::DrawList& picture) {
  Calls lines;
  bool wide = false;
  for (const std::string& call : Lines(picture)) {
    if (call == "PenWidth 2") wide = true;
    // The prefix also matches LineStyle, so a change of style after the pen widens would show up
    // in the result and fail the comparison.
    if (wide && call.rfind("Line", 0) == 0) lines.push_back(call);
  }
  return lines;
}

// The labels printed on the picture's top edge, above the elements.
Calls TopLabels(const platform::DrawList& picture) {
  // A top label is known by its y of 0, just before the font's name. The title of the drop axis is
  // printed there too, so the expected lists end with it.
  Calls labels;
  for (const std::string& call : Lines(picture, "Text "))
    if (call.find(" 0 \"Arial\"") != std::string::npos) labels.push_back(call);
  return labels;
}

// The room one label takes, in the picture's own units. The recorded position is its top left
// corner, and y grows downwards.
struct LabelBox {
  std::string text;
  double left, top, right, bottom;
};

// Where each recorded text went and the room it takes in its font:
//   Text 550 7400 "Arial" 8.25 regular #000000 "12"
std::vector<LabelBox> LabelBoxes(const Calls& calls) {
  std::vector<LabelBox> boxes;
  for (const std::string& call : calls) {
    // The blank after the word keeps TextPosition lines out.
    if (call.rfind("Text ", 0) != 0) continue;
    std::istringstream in(call.substr(5));
    double x = 0, y = 0, points = 0;
    std::string name, weight;
    in >> x >> y >> std::quoted(name) >> points >> weight;
    // The last blank followed by a quote opens the printed text. Two characters are skipped to
    // reach the text, and the length leaves out the closing quote: for "12" the tail from the
    // blank is 5 characters, and 5 - 3 = 2 remain.
    const auto open = call.rfind(" \"");
    const std::string text = call.substr(open + 2, call.size() - open - 3);
    const TextExtent extent = LabelExtent(text, {name, points, weight == "bold"});
    boxes.push_back({text, x, y, x + extent.width, y + extent.height});
  }
  return boxes;
}

// The first two labels whose boxes overlap, or "" when none do.
std::string FirstOverlap(const std::vector<LabelBox>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const LabelBox& a = boxes[i];
      const LabelBox& b = boxes[j];
      // The comparisons are strict, so boxes that only share an edge do not count as overlapping.
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        std::ostringstream out;
        out << a.text << " at " << a.left << "," << a.top << " and " << b.text << " at " << b.left
            << "," << b.top;
        return out.str();
      }
    }
  return "";
}

// Compares whole texts, so a search for the total "61" is not met by a label that merely contains
// it.
bool Printed(const std::vector<LabelBox>& boxes, const std::string& text) {
  return std::any_of(boxes.begin(), boxes.end(),
                     [&text](const LabelBox& box) { return box.text == text; });
}

}  // namespace

// 10000 x 8000 twips: the frame runs from (500, 400) to (9500, 7600).
TEST(PressurePlot, OneRigidDuctIsADiagonalAcrossTheFrame) {
  platform::DrawList picture(10000, 8000);
  project::Project project;
  PathState path = MakePath({{project::RigidColour, 5000, 12.34}});

  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  // The order counts as well as the coordinates. The drop label stands 200 above its grid line and
  // 50 inside the frame, at 7600 - 200 = 7400; the length label starts 50 left of its line, at
  // 9500 - 50 = 9450. Drops are shown in whole pascals, lengths in metres with one decimal.
  EXPECT_EQ(Lines(picture),
            (Calls{"Clear #FFFFFF", "PenWidth 1", "LineStyle Solid",
                   "Rectangle 500 400 9500 7600 #000000", "LineStyle Dashed",
                   "Line 9500 400 9500 7600 #000000", "Line 500 7600 9500 7600 #000000",
                   "LineStyle Solid", "PenWidth 2", "Line 500 400 9500 7600 #FF0000",
                   "TextPosition 550 7400", Label(550, 7400, "12"), "TextPosition 9450 7600",
                   Label(9450, 7600, "5.0"), "TextPosition 5000 0", Label(5000, 0, "R1"),
                   // The axis titles: the drops' above the frame's left edge, the lengths'
                   // centred a row below their labels.
                   "TextPosition 60 0", Label(60, 0, "Pressure drop (Pa)"),
                   "TextPosition 3924 7810", Label(3924, 7810, "Distance along the run (m)")}));
  EXPECT_TRUE(project.PlotShown);
}

TEST(PressurePlot, AConnectionWithoutLengthIsAVerticalStepOfItsDrop) {
  // 1 mm and 1/240 Pa a twip.
  platform::DrawList picture(10000, 8000);
  project::Project project;
  // The path is 9000 mm long over a frame 9000 wide, and drops 30 Pa over a height of 7200, so 240
  // twips a pascal. After the first duct the profile is at 500 + 3000 = 3500 and 400 + 10 * 240 =
  // 2800; the connection then goes down to 400 + 15 * 240 = 4000 without moving sideways.
  PathState path = MakePath({{project::RigidColour, 3000, 10},
                             {project::ConnectionColour, 0, 5},
                             {project::FlexibleColour, 6000, 15}});

  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  EXPECT_EQ(Profile(picture),
            (Calls{"Line 500 400 3500 2800 #FF0000", "Line 3500 2800 3500 4000 #FFFF00",
                   "Line 3500 4000 9500 7600 #0000FF"}));
  EXPECT_EQ(Lines(picture, "Line 3500 400 3500 7600").size(), 2u);  // both boundaries there
  EXPECT_EQ(
      Lines(picture, "Text "),
      (Calls{Label(550, 2600, "10"), Label(550, 3800, "15"), Label(550, 7400, "30"),
             // Both grid lines are at 3 m: the second label goes a row lower.
             Label(3450, 7600, "3.0"), Label(3450, 7810, "3.0"), Label(9450, 7600, "9.0"),
             Label(2000, 0, "R1"), Label(3500, 0, "C2"), Label(6500, 0, "F3"),
             Label(60, 0, "Pressure drop (Pa)"), Label(3924, 7810, "Distance along the run (m)")}));
}

TEST(PressurePlot, ElementsAreLabelledByTheirPlaceInThePath) {
  struct Case {
    const char* name;
    PathState path;
    Calls labels;
  };
  // The number in a label is the element's position, so two like ducts become R1 and R2. Each
  // stands over the middle of its stretch: the first runs from 500 to 5000, which puts its label
  // at 2750. An element whose colour is no known kind gets no label.
  const Case cases[] = {
      {"the same duct twice",
       MakePath({{project::RigidColour, 1000, 5}, {project::RigidColour, 1000, 5}}),
       {Label(2750, 0, "R1"), Label(7250, 0, "R2"), Label(60, 0, "Pressure drop (Pa)")}},
      {"a colour of no kind",
       MakePath({{project::FlexibleColour, 1000, 5}, {8421504, 1000, 5}}),
       {Label(2750, 0, "F1"), Label(60, 0, "Pressure drop (Pa)")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::DrawList picture(10000, 8000);
    project::Project project;
    PathState path = c.path;
    ASSERT_TRUE(PlotPressure(path, picture, project).ok());
    EXPECT_EQ(TopLabels(picture), c.labels);
  }
  platform::DrawList picture(10000, 8000);
  project::Project project;
  PathState path = cases[0].path;
  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  // Each duct has half the length and half the drop, so the two lines meet at 5000, 4000, the
  // centre of the frame.
  EXPECT_EQ(Profile(picture),
            (Calls{"Line 500 400 5000 4000 #FF0000", "Line 5000 4000 9500 7600 #FF0000"}));
}

TEST(PressurePlot, HugeDropsAreLabelledShortly) {
  platform::DrawList picture(10000, 8000);
  project::Project project;
  // The running drops are 1.8e307 and 1.8e307 + 1.6e308 = 1.78e308, just below the largest double,
  // so the total is still finite.
  PathState path =
      MakePath({{project::RigidColour, 5000, 1.8e307}, {project::RigidColour, 5000, 1.6e308}});

  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  auto labelled = [&](const std::string& text) {
    for (const std::string& call : Lines(picture, "Text "))
      if (call.find("\"" + text + "\"") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(labelled("1.8E+307"));
  EXPECT_TRUE(labelled("1.78E+308"));
}

TEST(PressurePlot, APathWithoutLengthOrDropIsNotPlotted) {
  struct Case {
    const char* name;
    PathState path;
    std::string reason;
  };
  // The first case has 6 Pa of drop but no length, and the last has length but no drop. The empty
  // path lacks both and is reported for its length, so that reason takes precedence.
  const Case cases[] = {
      {"connections only",
       MakePath({{project::ConnectionColour, 0, 4}, {project::ConnectionColour, 0, 2}}),
       "No plot can be drawn: the listed path has no length."},
      {"an empty path", PathState{}, "No plot can be drawn: the listed path has no length."},
      {"figures all zero but length", MakePath({{project::RigidColour, 2500, 0}}),
       "No plot can be drawn: the listed path has no pressure drop."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run with the flag both ways, since a refused plot must neither set nor clear it.
    for (bool shown : {false, true}) {
      platform::DrawList picture(10000, 8000);
      project::Project project;
      project.PlotShown = shown;
      // The plot already on screen stays the one that prints.
      PathState path = c.path;
      const ListedPath onScreen = MakePath({{project::RigidColour, 1000, 5}});
      path.Plotted = onScreen;
      const auto result = PlotPressure(path, picture, project);
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error().reason, c.reason);
      // Not even the clearing of the picture is recorded, so the refusal comes before any drawing.
      EXPECT_EQ(Lines(picture), Calls{});
      EXPECT_EQ(project.PlotShown, shown);
      EXPECT_EQ(path.Plotted, onScreen);
    }
  }
}

// Paths whose grid lines crowd together: short connections between ducts (labels C7, R8, C9
// side by side), running drops a pascal apart (58, 59, 61), lengths close to the total, and
// a long path. On the screen, in the picture of a full window and a small one, and on paper,
// no label runs into another, and the totals are always printed.
TEST(PlotLabels, NoTwoLabelsOverlapOnScreenOrPaper) {
  struct Case {
    const char* name;
    PathState path;
    std::string totalDrop, totalLength;
  };
  // Twelve pairs take up only 1.8 m of 41.8 m, which crowds 24 of the 25 elements into about a
  // twentieth of the width. The drops add up to 12 * 1.1 + 40 = 53.2, shown as 53.
  std::vector<PathPiece> fittings;
  for (int i = 0; i < 12; ++i) {
    fittings.push_back({project::ConnectionColour, 0, 0.6});
    fittings.push_back({project::RigidColour, 150, 0.5});
  }
  fittings.push_back({project::RigidColour, 40000, 40});
  // The drops sum to 57.6 + 1.2 + 1.6 + 0.9 = 61.3, shown as 61. The last two lengths are 49.0 and
  // 53.053 m, the latter shown as 53.1.
  std::vector<PathPiece> close = {{project::RigidColour, 45000, 57.6},
                                  {project::ConnectionColour, 0, 1.2},
                                  {project::RigidColour, 4000, 1.6},
                                  {project::FlexibleColour, 4053, 0.9}};
  // Every third element is a connection without length. The drops cycle through 0.25 to 0.65 with
  // a mean of 0.45, so 3000 of them make 1350 Pa.
  std::vector<PathPiece> long_;
  for (int i = 0; i < 3000; ++i)
    long_.push_back({i % 3 == 1 ? project::ConnectionColour : project::RigidColour,
                     i % 3 == 1 ? 0.0 : 1000.0 + i % 7, 0.25 + i % 5 * 0.1});
  // A fitting of negative coefficient gains pressure: the drops go back up.
  std::vector<PathPiece> gain = {{project::RigidColour, 2000, 30},
                                 {project::ConnectionColour, 0, -29.5},
                                 {project::RigidColour, 2000, 30.2}};
  const auto path = [](const std::vector<PathPiece>& pieces) {
    PathState made;
    for (const PathPiece& piece : pieces) {
      PathElement element;
      // The size before the element is added. It numbers from 1 only because a new PathState
      // already holds its blank element 0.
      element.Position = static_cast<std::int16_t>(made.PathElements.size());
      element.Colour = piece.colour;
      element.Length = piece.length;
      element.PressureDrop = piece.drop;
      made.PathElements.push_back(element);
    }
    return made;
  };
  const Case cases[] = {
      {"fittings between short ducts", path(fittings), "53", "41.8"},
      {"drops a pascal apart", path(close), "61", "53.1"},
      {"3,000 elements", path(long_), "1350", "2006.0"},
      {"a gain of pressure", path(gain), "31", "4.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same path on a large and a small picture: labels that fit on the first may have to move
    // or be left out on the second, but never the totals or the axis titles.
    for (const auto& [width, height] : {std::pair{18450.0, 13500.0}, std::pair{9000.0, 6000.0}}) {
      platform::DrawList picture(width, height);
      project::Project project;
      // A copy, because the cases are const and PlotPressure takes a path it can change.
      PathState shown = c.path;
      ASSERT_TRUE(PlotPressure(shown, picture, project).ok());
      const auto boxes = LabelBoxes(Lines(picture));
      EXPECT_EQ(FirstOverlap(boxes), "") << "screen " << width;
      EXPECT_TRUE(Printed(boxes, c.totalDrop)) << "screen " << width;
      EXPECT_TRUE(Printed(boxes, c.totalLength)) << "screen " << width;
      for (const char* title : {kDropAxisTitle, kLengthAxisTitle})
        EXPECT_TRUE(Printed(boxes, title)) << "screen " << width << " " << title;
    }
    // The page is printed from the listed path itself, not from the screen's picture, so its label
    // layout needs its own check.
    RecordingPrinter printer;
    ASSERT_TRUE(PrintPlotPage(c.path, printer).ok());
    const auto boxes = LabelBoxes(Lines(printer));
    EXPECT_EQ(FirstOverlap(boxes), "") << "paper";
    EXPECT_TRUE(Printed(boxes, c.totalDrop)) << "paper";
    EXPECT_TRUE(Printed(boxes, c.totalLength)) << "paper";
    // On paper the titles find room on the page, however crowded the labels.
    for (const LabelBox& box : boxes) {
      // Only the titles are held to the page's edges here; the short side is the page's height for
      // this plot.
      if (box.text != kDropAxisTitle && box.text != kLengthAxisTitle) continue;
      EXPECT_GE(box.top, 0) << box.text;
      EXPECT_LE(box.bottom, RecordingPrinter::kShortSide) << box.text;
    }
    for (const char* title : {kDropAxisTitle, kLengthAxisTitle})
      EXPECT_TRUE(Printed(boxes, title)) << "paper " << title;
  }
}

// Grid lines far enough apart keep every label, each where the plot puts it.
TEST(PlotLabels, LabelsWithRoomStayInTheirFirstRow) {
  platform::DrawList picture(18450, 13500);
  project::Project project;
  PathState path = MakePath({{project::RigidColour, 10000, 20},
                             {project::ConnectionColour, 0, 20},
                             {project::FlexibleColour, 10000, 20}});
  ASSERT_TRUE(PlotPressure(path, picture, project).ok());
  // Boxes keep the order of printing: running drops, running lengths, element labels, then titles.
  // The indexes below depend on it, with 3 and 4 being the two 10.0 labels and 6 to 8 the
  // elements.
  const auto boxes = LabelBoxes(Lines(picture));
  Calls texts;
  for (const LabelBox& box : boxes) texts.push_back(box.text);
  EXPECT_EQ(texts, (Calls{"20", "40", "60", "10.0", "10.0", "20.0", "R1", "C2", "F3",
                          "Pressure drop (Pa)", "Distance along the run (m)"}));
  // Only the second 10.0, at the same grid line as the first, goes a row lower.
  EXPECT_EQ(boxes[4].top - boxes[3].top, 210);
  for (std::size_t i : {6u, 7u, 8u}) EXPECT_EQ(boxes[i].top, 0);
}
