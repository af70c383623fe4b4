// The results grid and ratio markers on Qt widgets. The grid is a read-only table of centred
// text without headers or scroll bars, whose rows and columns the window sizes in pixels.
#pragma once

#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "platform/ResultsGrid.h"

class QLabel;
class QTableWidget;
class QWidget;

namespace ventaro::qt {

class QtResultsGrid final : public platform::ResultsGrid {
 public:
  // The table is a child of parent; the current cell starts at the top left.
  QtResultsGrid(int rows, int cols, QWidget* parent);
  ~QtResultsGrid() override;
  QtResultsGrid(const QtResultsGrid&) = delete;
  QtResultsGrid& operator=(const QtResultsGrid&) = delete;

  // Cells outside the grid ignore writes.
  void SetCellText(int row, int col, const std::string& text) override;
  void ClearCells() override;

  void SetRowHeight(int row, int pixels);
  void SetColumnWidth(int col, int pixels);
  void SetCurrentCell(int row, int col);
  int CurrentRow() const;
  int CurrentCol() const;

  QTableWidget* Widget() const { return table_; }

 private:
  bool Inside(int row, int col) const;

  // Guarded: the parent window may delete the table before this object goes.
  QPointer<QTableWidget> table_;
};

class QtRatioMarkers final : public platform::RatioMarkers {
 public:
  // One label a row, in row order; they start transparent.
  explicit QtRatioMarkers(std::vector<QLabel*> labels);

  void SetMarker(int row, std::optional<platform::Colour> colour) override;
  // The marker's colour, nullopt while transparent.
  std::optional<platform::Colour> Colour(int row) const;

 private:
  std::vector<QPointer<QLabel>> labels_;
  std::vector<std::optional<platform::Colour>> colours_;
};

}  // namespace ventaro::qt
