// Puts a calculation's result on the calculator window: rows in grdMinorCalc, the round duct
// of row 2 in grdOtherShapes, the aspect-ratio markers lblRatio, and the analysed flow as a
// note across row 3. It writes what the result holds, in the order it was computed, over
// whatever the grids show; clearing them is the window's business. ShownResults keeps the
// same picture as values, so that nothing needs to read a result back from its text.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/Calculator.h"
#include "platform/ResultsGrid.h"

namespace ventaro::lite {

// The text of a result row's column 0 to 3 (width, height, velocity, loss).
std::string ResultCellText(const calc::ResultRow& row, int col);
// The two cells of the flow note: "( 569" in column 1 and "L/s )" in column 2.
std::string FlowNoteText(const calc::Figure& flow, int col);

void PresentResult(const calc::BasisResult& result, platform::ResultsGrid& grid,
                   platform::ResultsGrid& otherShapes, platform::RatioMarkers& markers);

// The results grid's rows since it was last cleared. A calculation that follows another
// without a clear (the arrow keys' recalculation) writes over the rows it reaches and leaves
// the others showing, so its result is laid over what was kept rather than replacing it.
class ShownResults {
 public:
  void Take(const calc::BasisResult& result);
  void Forget();

  // Row `row` when its four cells show a result; null when they are empty or the flow note
  // has been written across it.
  const calc::ResultRow* Row(int row) const;
  // Whether cell (row, col) of the results grid shows anything.
  bool Filled(int row, int col) const;
  // The text cell (row, col) of the results grid shows; empty when it shows nothing.
  std::string Text(int row, int col) const;

 private:
  std::array<std::optional<calc::ResultRow>, 5> rows_;
  // When present, written after any row 3 kept, so over its columns 1 and 2.
  std::optional<calc::Figure> flowNote_;
};

}  // namespace ventaro::lite
