/*
 * Draws the network's parts through the canvas interface, so one set of routines serves any
 * surface. Ducts and the fan have positions relative to the surface, as fractions or grid steps,
 * which are scaled by its current width and height. DrawNetworkDuct is the exception and takes
 * ends its caller has already scaled. Some routines set the pen width and leave it so; the others
 * draw with whatever pen is current.
 */
#include "project/NetworkDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ventaro::project {

platform::Colour DrawnColour(float colour) {
  // NaN would pass through the clamp, and casting it to an integer is undefined; infinities become
  // black too.
  if (!std::isfinite(colour)) return kBlack;
  const double value = std::clamp(std::nearbyint(static_cast<double>(colour)), 0.0, 16777215.0);
  return static_cast<platform::Colour>(value);
}

void DrawGridLines(platform::Canvas& surface, platform::Colour colour) {
  surface.SetPenWidth(1);
  double x = surface.WidthTwips() / GridColumns;
  // Starts one step in and stops before the far edge: 8000 twips wide gives lines from 200 to
  // 7800.
  for (int i = 1; i < GridColumns; ++i) {
    surface.Line(x, 0, x, surface.HeightTwips(), colour);
    x += surface.WidthTwips() / GridColumns;
  }
  double y = surface.HeightTwips() / GridRows;
  for (int i = 1; i < GridRows; ++i) {
    surface.Line(0, y, surface.WidthTwips(), y, colour);
    y += surface.HeightTwips() / GridRows;
  }
}

void DrawEndMark(platform::Canvas& surface, double x, double y) {
  surface.Rectangle(x - kEndMark, y - kEndMark, x + kEndMark, y + kEndMark, kBlack);
}

void DrawNetworkDuct(platform::Canvas& surface, double x1, double y1, double x2, double y2,
                     float colour) {
  // Both squares come first, so the line is drawn over them.
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) DrawEndMark(surface, x, y);
  surface.Line(x1, y1, x2, y2, DrawnColour(colour));
}

void PrintDuctLabel(platform::Canvas& surface, const DuctRecord& duct, int number,
                    const platform::Font& font, platform::Colour colour) {
  const double w = surface.WidthTwips();
  const double h = surface.HeightTwips();
  // Ends are fractions of the surface: on a width of 10000, 0.25 and 0.5 put the label at 3750.
  surface.SetTextPosition(std::nearbyint((w * duct.StartX + w * duct.EndX) / 2),
                          std::nearbyint((h * duct.StartY + h * duct.EndY) / 2));
  surface.PrintText(DuctLabel(duct, number), font, colour);
}

void DrawFanMark(platform::Canvas& surface, FanPoint fan) {
  // Rounded once here, so all six strokes share one centre.
  const double x = std::nearbyint(fan.column * surface.WidthTwips() / GridColumns);
  const double y = std::nearbyint(fan.row * surface.HeightTwips() / GridRows);
  surface.SetPenWidth(2);
  surface.Line(x - kFanMark, y, x, y - kFanMark, kFanColour);
  surface.Line(x, y - kFanMark, x + kFanMark, y, kFanColour);
  surface.Line(x + kFanMark, y, x, y + kFanMark, kFanColour);
  surface.Line(x, y + kFanMark, x - kFanMark, y, kFanColour);
  // The cross reaches 65 twips each way, which is exactly the middle of the diamond's sides.
  surface.Line(x - kFanMark / 2, y - kFanMark / 2, x + kFanMark / 2, y + kFanMark / 2, kFanColour);
  surface.Line(x - kFanMark / 2, y + kFanMark / 2, x + kFanMark / 2, y - kFanMark / 2, kFanColour);
  // The word goes above and left of the mark, clear of the ducts' labels at their middles.
  surface.SetTextPosition(x + kFanMark, y - 2 * kFanMark);
  surface.PrintText(kFanLabel, kPictureFont, kFanColour);
}

}  // namespace ventaro::project
