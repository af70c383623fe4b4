// The pressure profile of the stored path on the grid picture: cumulative length across,
// cumulative drop downwards, one segment per element in its kind's colour, a dashed grid at
// every element boundary and the running totals along the edges. It replaces the network
// until the next redraw. The printout draws the same plot on paper with its own layout.
#pragma once

#include "pressure/PathPressure.h"
#include "project/ProjectModel.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Result.h"

namespace pressure {

inline constexpr const char* kNoPlotTitle = "Pressure Plot";

// Draws the listed path, keeps it as the plotted one and sets PlotShown. A path whose total
// length or total drop is zero has no scale: nothing is drawn, the plotted path and PlotShown
// are left alone and the failure's reason says why.
platform::Result<void> PlotPressure(PathState& path, platform::Canvas& picture,
                                    solver::Project& project);

struct PlotTotals {
  double length = 0;  // [mm]
  double drop = 0;    // [Pa]
};

// The totals a plot is scaled by, summed from zero; a zero total is the failure that keeps
// screen and paper from drawing, with the reason the user is shown.
platform::Result<PlotTotals> PlotScale(const ListedPath& path);

// Where the parts of a plot go on its surface; the frame and the profile span the same
// fractions of the width and the height.
struct PlotLayout {
  double frameNear = 0;          // the frame's top-left corner, a fraction of the width and height
  double frameFar = 0;           // its bottom-right corner
  double frameSpan = 0;          // frameFar - frameNear, as the scales are defined
  int profileWidth = 1;          // [pixels]
  double dropLabelInside = 0;    // [twips] right of the frame's left edge
  double dropLabelAbove = 0;     // [twips] above the element's horizontal grid line
  double lengthLabelLeft = 0;    // [twips] left of the element's vertical grid line
  double elementLabelTop = 0;    // a fraction of the height
  double elementLabelAbove = 0;  // [twips] above that
  double lengthLabelBelow = 0;   // [twips] below the frame's bottom edge
  // Paper: a length or element label that would start within labelGap of the one before it
  // in its row goes down a row (rowStep lower, up to three rows), so close grid lines still
  // get readable labels. 0 keeps every label in its row.
  double labelGap = 0;  // [twips]
  double rowStep = 0;   // [twips]
  platform::Font font;
  platform::Colour textColour = 0;
};

// The frame, the dashed grid, the profile and the three rows of labels, in that order; the
// surface's size is read at every use. totals come from PlotScale.
void DrawPlot(const ListedPath& path, const PlotTotals& totals, platform::Canvas& surface,
              const PlotLayout& layout);

}  // namespace pressure
