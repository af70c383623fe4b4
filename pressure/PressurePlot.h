// The pressure profile of the stored path on the grid picture: cumulative length across,
// cumulative drop downwards, one segment per element in its kind's colour, a dashed grid at
// every element boundary and the running totals along the edges. It replaces the network
// until the next redraw.
#pragma once

#include "pressure/PathPressure.h"
#include "project/ProjectModel.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Result.h"

namespace pressure {

inline constexpr const char* kNoPlotTitle = "Pressure Plot";

// Draws the plot and sets PlotShown. A path whose total length or total drop is zero has no
// scale: nothing is drawn, PlotShown is left alone and the failure's reason says why.
platform::Result<void> PlotPressure(const PathState& path, platform::Canvas& picture,
                                    solver::Project& project);

}  // namespace pressure
