// A results grid and marker row held in memory, for tests that check what was put on screen.
// The program only writes a grid; the test reads the cells here, a cell never written as empty
// text.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/ResultsGrid.h"

using namespace ventaro;

class MemoryGrid final : public platform::ResultsGrid {
 public:
  void SetCellText(int row, int col, const std::string& text) override {
    cells_[{row, col}] = text;
  }
  std::string Shows(int row, int col) const {
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? std::string() : it->second;
  }
  // The four cells of a row, a space between each.
  std::string Row(int row) const {
    return Shows(row, 0) + " " + Shows(row, 1) + " " + Shows(row, 2) + " " + Shows(row, 3);
  }
  bool Written(int row, int col) const { return cells_.count({row, col}) != 0; }
  bool RowWritten(int row) const {
    for (int col = 0; col < 4; ++col)
      if (Written(row, col)) return true;
    return false;
  }
  void ClearCells() override { cells_.clear(); }

 private:
  std::map<std::pair<int, int>, std::string> cells_;
};

class MemoryMarkers final : public platform::RatioMarkers {
 public:
  void SetMarker(int row, std::optional<platform::Colour> colour) override {
    markers_.at(static_cast<size_t>(row)) = colour;
  }
  std::optional<platform::Colour> Marker(int row) const {
    return markers_.at(static_cast<size_t>(row));
  }
  void Clear() { markers_.fill(std::nullopt); }

 private:
  std::array<std::optional<platform::Colour>, 5> markers_{};
};
