// A calculator view that keeps nothing, so that a benchmark measures the calculation alone.
#pragma once

#include "calc/Calculator.h"
#include "shell/platform/NullDialogs.h"

// Box texts are constants, cell writes overwrite one string and marker calls do nothing; NullView
// gathers these with its settings and dialogs into one MinorEnv.
class NullGrid : public platform::ResultsGrid {
 public:
  // Shared by all cells: after writes to two cells, CellText gives the second text for both.
  std::string last;
  void SetCellText(int, int, const std::string& text) override { last = text; }
  std::string CellText(int, int) const override { return last; }
  void ClearCells() override { last.clear(); }
};

class NullMarkers : public platform::RatioMarkers {
 public:
  void SetMarker(int, std::optional<platform::Colour>) override {}
};

class FixedBoxes : public calculator::BasisBoxes {
 public:
  std::string BoxText(int index) const override {
    switch (index) {
      case 0:
        return "0.8";
      case 1:
        return "5";
      case 2:
        return "0.5";
      case 9:
        return "6";
      default:
        return "500";
    }
  }
};

struct NullView {
  Settings settings;
  NullGrid grid, otherShapes;
  NullMarkers markers;
  FixedBoxes boxes;
  platform::NullDialogs dialogs;
  // Declared last: members are built in order, and this one is built from those above it.
  calculator::MinorEnv env{settings, grid, otherShapes, markers, boxes, dialogs, {}};
};
