// The pressure profile of the stored path on the grid picture: cumulative length across,
// cumulative drop downwards, one segment per element in its kind's colour, a dashed grid at
// every element boundary and the running totals along the edges. It replaces the network
// until the next redraw. The printout draws the same plot on paper with its own layout.
#pragma once

#include "platform/Canvas.h"
#include "platform/Result.h"
#include "pressure/PathPressure.h"
#include "project/ProjectModel.h"

namespace ventaro::pressure {

inline constexpr const char* kNoPlotTitle = "Pressure Plot";
// The axes' titles, with their units.
inline constexpr const char* kDropAxisTitle = "Pressure drop (Pa)";
inline constexpr const char* kLengthAxisTitle = "Distance along the run (m)";

// Draws the listed path, keeps it as the plotted one and sets PlotShown. A path whose total
// length or total drop is zero has no scale: nothing is drawn, the plotted path and PlotShown
// are left alone and the failure's reason says why.
platform::Result<void> PlotPressure(PathState& path, platform::Canvas& picture,
                                    project::Project& project);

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
  // A label that would run into one placed before it (closer than labelGap across, or
  // overlapping up and down) goes to the next row, up to three: a row lower for the lengths,
  // a row further from the frame for the elements (upwards when elementRowsUp, else
  // downwards), a column further right for the drops. A label without room in any of them
  // is left out, so that no two labels overlap; the totals at the end of the two axes are
  // placed first, so they are always shown.
  double labelGap = 0;  // [twips]
  double rowStep = 0;   // [twips] between rows of length and element labels
  bool elementRowsUp = false;
  // The axis titles. The drops' title, in a row of the element labels (counted as theirs are)
  // from dropTitleLeft, is placed after the totals and before the other labels, which make way
  // for it. The lengths' title, centred under the frame in a row of the length labels, is
  // placed last: in lengthTitleRow or, when that is taken, the next (lengthTitleRow 1 and more
  // always finds the row below the three the length labels keep to clear).
  double dropTitleLeft = 0;  // [twips] from the surface's left edge
  int dropTitleRow = 0;
  int lengthTitleRow = 0;
  platform::Font font;
  platform::Colour textColour = 0;
};

// The room a line of text takes on a surface, with its top-left corner at the text position
// [twips]: the advance widths of Arial, in whose metrics the screen and the printer draw, with
// room for pixel rounding, and the height of a line. Characters outside printable ASCII are
// taken as a full em, so that the room never falls short.
struct TextExtent {
  double width = 0;
  double height = 0;
};
TextExtent LabelExtent(const std::string& text, const platform::Font& font);

// The frame, the dashed grid, the profile, the three sets of labels and the two axis titles,
// in that order; the surface's size is read at every use. totals come from PlotScale.
void DrawPlot(const ListedPath& path, const PlotTotals& totals, platform::Canvas& surface,
              const PlotLayout& layout);

}  // namespace ventaro::pressure
