#include "qt/QtResultsGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "qt/QtColour.h"

namespace ventaro::qt {

QtResultsGrid::QtResultsGrid(int rows, int cols, QWidget* parent)
    : table_(new QTableWidget(rows, cols, parent)) {
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  // The window gives rows and columns exact pixel sizes, smaller than a header would allow.
  for (QHeaderView* header : {table_->horizontalHeader(), table_->verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Moving the current cell must never scroll the rows out of their places.
  table_->setAutoScroll(false);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The current cell is a place to write, not a highlight.
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setWordWrap(false);
  table_->setTextElideMode(Qt::ElideNone);  // a clipped figure beats "4.7..."
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  table_->setFont(font);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      auto* item = new QTableWidgetItem();
      item->setTextAlignment(Qt::AlignCenter);
      item->setFlags(Qt::ItemIsEnabled);
      table_->setItem(row, col, item);
    }
  }
  SetCurrentCell(0, 0);
}

QtResultsGrid::~QtResultsGrid() {
  delete table_.data();
}

bool QtResultsGrid::Inside(int row, int col) const {
  return table_ && row >= 0 && col >= 0 && row < table_->rowCount() && col < table_->columnCount();
}

void QtResultsGrid::SetCellText(int row, int col, const std::string& text) {
  if (!Inside(row, col)) return;
  table_->item(row, col)->setText(QString::fromStdString(text));
}

void QtResultsGrid::ClearCells() {
  if (!table_) return;
  // Emptying the items, not removing them, keeps their alignment and the current cell.
  for (int row = 0; row < table_->rowCount(); ++row) {
    for (int col = 0; col < table_->columnCount(); ++col) table_->item(row, col)->setText({});
  }
}

void QtResultsGrid::SetRowHeight(int row, int pixels) {
  if (table_) table_->setRowHeight(row, pixels);
}

void QtResultsGrid::SetColumnWidth(int col, int pixels) {
  if (table_) table_->setColumnWidth(col, pixels);
}

void QtResultsGrid::SetCurrentCell(int row, int col) {
  if (Inside(row, col)) table_->setCurrentCell(row, col);
}

int QtResultsGrid::CurrentRow() const {
  return table_ ? table_->currentRow() : -1;
}
int QtResultsGrid::CurrentCol() const {
  return table_ ? table_->currentColumn() : -1;
}

QtRatioMarkers::QtRatioMarkers(std::vector<QLabel*> labels)
    : labels_(labels.begin(), labels.end()), colours_(labels.size()) {
  for (int row = 0; row < static_cast<int>(labels_.size()); ++row) SetMarker(row, std::nullopt);
}

void QtRatioMarkers::SetMarker(int row, std::optional<platform::Colour> colour) {
  if (row < 0 || row >= static_cast<int>(labels_.size())) return;
  colours_[static_cast<size_t>(row)] = colour;
  QLabel* label = labels_[static_cast<size_t>(row)];
  if (!label) return;
  if (colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(*colour));
    label->setPalette(palette);
  }
  // A label without its own background shows the window behind it: the transparent marker.
  label->setAutoFillBackground(colour.has_value());
  label->update();
}

std::optional<platform::Colour> QtRatioMarkers::Colour(int row) const {
  if (row < 0 || row >= static_cast<int>(colours_.size())) return std::nullopt;
  return colours_[static_cast<size_t>(row)];
}

}  // namespace ventaro::qt
