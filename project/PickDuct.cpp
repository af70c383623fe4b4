#include "project/PickDuct.h"

#include <algorithm>
#include <cmath>

namespace ventaro::project {
namespace {

// Distance from (px, py) to the segment (x1, y1)-(x2, y2); a zero-length duct is its point.
double SegmentDistance(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  if (length2 > 0) t = std::clamp(((px - x1) * dx + (py - y1) * dy) / length2, 0.0, 1.0);
  return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

}  // namespace

std::int16_t PickDuct(const Project& project, double x, double y, double width, double height,
                      double tolerance) {
  std::int16_t picked = 0;
  double nearest = tolerance;
  for (int n = 1; n <= project.DuctCount(); ++n) {
    const DuctRecord& duct = project.Ducts[static_cast<std::size_t>(n)];
    const double d = SegmentDistance(
        x, y, PictureCoordinate(duct.StartX, width), PictureCoordinate(duct.StartY, height),
        PictureCoordinate(duct.EndX, width), PictureCoordinate(duct.EndY, height));
    // A later duct as near is drawn over the earlier one.
    if (d <= nearest) {
      nearest = d;
      picked = static_cast<std::int16_t>(n);
    }
  }
  return picked;
}

}  // namespace ventaro::project
