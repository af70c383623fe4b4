#include "pressure/PressurePlot.h"

#include <string>

#include "project/GridEditor.h"
#include "shell/platform/NumberText.h"

namespace pressure {

platform::Result<void> PlotPressure(const PathState& path, platform::Canvas& picture,
                                    solver::Project& project) {
  // The picture's size is read at every use, as the grid editor reads it.
  const auto W = [&picture] { return picture.WidthTwips(); };
  const auto H = [&picture] { return picture.HeightTwips(); };
  const auto element = [&path](int i) -> const PathElement& {
    return path.PathElements[static_cast<std::size_t>(i)];
  };
  const int count = path.PathCount;

  double totalLength = 0;
  double totalDrop = 0;
  for (int i = 1; i <= count; ++i) {
    totalLength += element(i).Length;
    totalDrop += element(i).PressureDrop;
  }
  // Either total at zero leaves an axis without a scale; the network stays on screen.
  if (totalLength == 0)
    return platform::Fail("No plot can be drawn: the listed path has no length.");
  if (totalDrop == 0)
    return platform::Fail("No plot can be drawn: the listed path has no pressure drop.");

  picture.Clear(solver::kPictureBackground);
  const double kx = totalLength / (0.9 * W());  // [mm/twip]
  const double ky = totalDrop / (0.9 * H());    // [Pa/twip]

  picture.SetPenWidth(1);
  picture.SetLineStyle(platform::LineStyle::Solid);
  picture.Rectangle(0.05 * W(), 0.05 * H(), 0.95 * W(), 0.95 * H(), solver::kBlack);

  picture.SetLineStyle(platform::LineStyle::Dashed);
  double x = 0.05 * W();
  double y = 0.05 * H();
  for (int i = 1; i <= count; ++i) {
    x += element(i).Length / kx;
    picture.Line(x, 0.05 * H(), x, 0.95 * H(), solver::kBlack);
    y += element(i).PressureDrop / ky;
    picture.Line(0.05 * W(), y, 0.95 * W(), y, solver::kBlack);
  }

  picture.SetLineStyle(platform::LineStyle::Solid);
  picture.SetPenWidth(2);
  x = 0.05 * W();
  y = 0.05 * H();
  for (int i = 1; i <= count; ++i) {
    const double endX = x + element(i).Length / kx;
    const double endY = y + element(i).PressureDrop / ky;
    picture.Line(x, y, endX, endY, solver::DrawnColour(element(i).Colour));
    x = endX;
    y = endY;
  }

  y = 0.05 * H() - 200;
  double runningDrop = 0;
  for (int i = 1; i <= count; ++i) {
    runningDrop += element(i).PressureDrop;
    y += element(i).PressureDrop / ky;
    picture.SetTextPosition(0.05 * W() + 50, y);
    picture.PrintText(numtext::Pattern(runningDrop, 0), solver::kPictureFont, solver::kPictureText);
  }

  x = 0.05 * W() - 50;
  double runningLength = 0;
  for (int i = 1; i <= count; ++i) {
    runningLength += element(i).Length;
    x += element(i).Length / kx;
    picture.SetTextPosition(x, 0.95 * H());
    picture.PrintText(numtext::Pattern(runningLength / 1000, 1), solver::kPictureFont,
                      solver::kPictureText);
  }

  runningLength = 0;
  for (int i = 1; i <= count; ++i) {
    picture.SetTextPosition(0.05 * W() + (runningLength + element(i).Length / 2) / kx, 0);
    runningLength += element(i).Length;
    const std::string letter = solver::TypeLetter(solver::DuctRecord{.Colour = element(i).Colour});
    if (!letter.empty())
      picture.PrintText(letter + std::to_string(element(i).Position), solver::kPictureFont,
                        solver::kPictureText);
  }

  project.PlotShown = true;
  return {};
}

}  // namespace pressure
