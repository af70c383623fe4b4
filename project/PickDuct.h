// Which duct a point on the grid picture points at: the one whose drawn segment passes nearest,
// within a tolerance. Ducts are drawn in number order, so where several lie as near (one over
// another), the highest number, drawn on top, is the one seen and picked.
#pragma once

#include <cstdint>

#include "project/ProjectModel.h"

namespace ventaro::project {

// How far from a duct's line a click still picks it. [twips]
inline constexpr double kPickTolerance = 150;

// The duct under (x, y) on a picture of width x height, all in twips, or 0 for none within
// tolerance. Ducts are measured where they are drawn (their picture coordinates).
std::int16_t PickDuct(const Project& project, double x, double y, double width, double height,
                      double tolerance = kPickTolerance);

}  // namespace ventaro::project
