#include "pressure/PressurePlot.h"

#include <array>

#include <string>

#include "project/GridEditor.h"
#include "shell/platform/NumberText.h"

namespace pressure {

namespace {

// The picture keeps a twentieth of each side clear; the labels sit just off the grid lines.
const PlotLayout kScreenLayout{.frameNear = 0.05,
                               .frameFar = 0.95,
                               .frameSpan = 0.9,
                               .profileWidth = 2,
                               .dropLabelInside = 50,
                               .dropLabelAbove = 200,
                               .lengthLabelLeft = 50,
                               .elementLabelTop = 0,
                               .font = solver::kPictureFont,
                               .textColour = solver::kPictureText};

}  // namespace

platform::Result<PlotTotals> PlotScale(const ListedPath& path) {
  PlotTotals totals;
  for (int i = 1; i <= path.PathCount; ++i) {
    const PathElement& element = path.PathElements[static_cast<std::size_t>(i)];
    totals.length += element.Length;
    totals.drop += element.PressureDrop;
  }
  // Either total at zero leaves an axis without a scale.
  if (totals.length == 0)
    return platform::Fail("No plot can be drawn: the listed path has no length.");
  if (totals.drop == 0)
    return platform::Fail("No plot can be drawn: the listed path has no pressure drop.");
  return totals;
}

void DrawPlot(const ListedPath& path, const PlotTotals& totals, platform::Canvas& surface,
              const PlotLayout& layout) {
  // The surface's size is read at every use, as the grid editor reads it.
  const auto W = [&surface] { return surface.WidthTwips(); };
  const auto H = [&surface] { return surface.HeightTwips(); };
  const auto element = [&path](int i) -> const PathElement& {
    return path.PathElements[static_cast<std::size_t>(i)];
  };
  const int count = path.PathCount;
  const double near = layout.frameNear;
  const double far = layout.frameFar;

  const double kx = totals.length / (layout.frameSpan * W());  // [mm/twip]
  const double ky = totals.drop / (layout.frameSpan * H());    // [Pa/twip]

  surface.SetPenWidth(1);
  surface.SetLineStyle(platform::LineStyle::Solid);
  surface.Rectangle(near * W(), near * H(), far * W(), far * H(), solver::kBlack);

  surface.SetLineStyle(platform::LineStyle::Dashed);
  double x = near * W();
  double y = near * H();
  for (int i = 1; i <= count; ++i) {
    x += element(i).Length / kx;
    surface.Line(x, near * H(), x, far * H(), solver::kBlack);
    y += element(i).PressureDrop / ky;
    surface.Line(near * W(), y, far * W(), y, solver::kBlack);
  }

  surface.SetLineStyle(platform::LineStyle::Solid);
  surface.SetPenWidth(layout.profileWidth);
  x = near * W();
  y = near * H();
  for (int i = 1; i <= count; ++i) {
    const double endX = x + element(i).Length / kx;
    const double endY = y + element(i).PressureDrop / ky;
    surface.Line(x, y, endX, endY, solver::DrawnColour(element(i).Colour));
    x = endX;
    y = endY;
  }

  y = near * H() - layout.dropLabelAbove;
  double runningDrop = 0;
  for (int i = 1; i <= count; ++i) {
    runningDrop += element(i).PressureDrop;
    y += element(i).PressureDrop / ky;
    surface.SetTextPosition(near * W() + layout.dropLabelInside, y);
    surface.PrintText(numtext::Pattern(runningDrop, 0), layout.font, layout.textColour);
  }

  // The row a label starting at x goes in, given where the last label of each row started.
  const auto rowFor = [&layout](std::array<double, 3>& lastStart, double start) {
    if (layout.labelGap <= 0) return 0.0;
    std::size_t row = 0;
    while (row + 1 < lastStart.size() && start - lastStart[row] < layout.labelGap) ++row;
    lastStart[row] = start;
    return static_cast<double>(row) * layout.rowStep;
  };
  constexpr double kNoLabelYet = -1e300;
  std::array<double, 3> lastStart;

  lastStart.fill(kNoLabelYet);
  x = near * W() - layout.lengthLabelLeft;
  double runningLength = 0;
  for (int i = 1; i <= count; ++i) {
    runningLength += element(i).Length;
    x += element(i).Length / kx;
    surface.SetTextPosition(x, far * H() + layout.lengthLabelBelow + rowFor(lastStart, x));
    surface.PrintText(numtext::Pattern(runningLength / 1000, 1), layout.font, layout.textColour);
  }

  lastStart.fill(kNoLabelYet);
  runningLength = 0;
  for (int i = 1; i <= count; ++i) {
    const double labelX = near * W() + (runningLength + element(i).Length / 2) / kx;
    runningLength += element(i).Length;
    // The path position names the element here, not the duct number.
    const std::string letter = solver::TypeLetter(element(i).Colour);
    if (letter.empty()) continue;
    // Rows of element labels stack upwards, away from the frame.
    surface.SetTextPosition(labelX, layout.elementLabelTop * H() - layout.elementLabelAbove -
                                        rowFor(lastStart, labelX));
    surface.PrintText(letter + std::to_string(element(i).Position), layout.font, layout.textColour);
  }
}

platform::Result<void> PlotPressure(PathState& path, platform::Canvas& picture,
                                    solver::Project& project) {
  const auto totals = PlotScale(path);
  // The network, or the plot before, stays on screen.
  if (!totals) return totals.error();
  picture.Clear(solver::kPictureBackground);
  DrawPlot(path, *totals, picture, kScreenLayout);
  path.Plotted = path;
  project.PlotShown = true;
  return {};
}

}  // namespace pressure
