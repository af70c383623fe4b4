// A grid of text cells that the presenters fill, and the ratio markers beside its rows. The
// program writes the cells and never reads them back: what they show is kept as values.
#pragma once

#include <optional>
#include <string>

#include "platform/Colour.h"

namespace ventaro::platform {

class ResultsGrid {
 public:
  virtual ~ResultsGrid() = default;
  virtual void SetCellText(int row, int col, const std::string& text) = 0;
  // Empties every cell; rows, columns, widths and the current cell stay.
  virtual void ClearCells() = 0;
};

class RatioMarkers {
 public:
  virtual ~RatioMarkers() = default;
  // nullopt makes the marker transparent.
  virtual void SetMarker(int row, std::optional<Colour> colour) = 0;
};

}  // namespace ventaro::platform
