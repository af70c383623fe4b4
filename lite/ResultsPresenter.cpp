#include "lite/ResultsPresenter.h"

#include "shell/platform/NumberText.h"

namespace lite {
namespace {

using calculator::kFlowDecimals;
using calculator::kResultDecimals;
using calculator::kSideDecimals;

constexpr int kNoteRow = 3;

bool NoteColumn(int col) {
  return col == 1 || col == 2;
}

}  // namespace

std::string ResultCellText(const calculator::ResultRow& row, int col) {
  switch (col) {
    case 0:
      return numtext::Pattern(row.width, kSideDecimals);
    case 1:
      return numtext::Pattern(row.height, kSideDecimals);
    case 2:
      return numtext::Pattern(row.velocity, kResultDecimals);
    case 3:
      return numtext::Pattern(row.loss, kResultDecimals);
    default:
      return {};
  }
}

std::string FlowNoteText(const calculator::Figure& flow, int col) {
  if (col == 1) return "( " + numtext::Pattern(flow.value, kFlowDecimals);
  if (col == 2) return "L/s )";
  return {};
}

void PresentResult(const calculator::BasisResult& result, platform::ResultsGrid& grid,
                   platform::ResultsGrid& otherShapes, platform::RatioMarkers& markers) {
  for (const auto& row : result.rows) {
    for (int col = 0; col < 4; ++col) grid.SetCellText(row.row, col, ResultCellText(row, col));
    if (row.row == 2 && result.round) {
      const auto& round = *result.round;
      otherShapes.SetCellText(0, 0, numtext::Pattern(round.diameter.value, kSideDecimals));
      if (round.velocity) {
        otherShapes.SetCellText(0, 2, numtext::Pattern(round.velocity->value, kResultDecimals));
      }
      if (round.loss) {
        otherShapes.SetCellText(0, 3, numtext::Pattern(round.loss->value, kResultDecimals));
      }
    }
    if (row.marker) markers.SetMarker(row.row, *row.marker);
  }
  if (result.flow) {
    for (int col : {1, 2}) grid.SetCellText(kNoteRow, col, FlowNoteText(*result.flow, col));
  }
}

void ShownResults::Take(const calculator::BasisResult& result) {
  for (const auto& row : result.rows) {
    rows_.at(static_cast<size_t>(row.row)) = row;
    if (row.row == kNoteRow) flowNote_.reset();
  }
  if (result.flow) flowNote_ = result.flow;
}

void ShownResults::Forget() {
  rows_.fill(std::nullopt);
  flowNote_.reset();
}

const calculator::ResultRow* ShownResults::Row(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  if (row == kNoteRow && flowNote_) return nullptr;
  const auto& kept = rows_[static_cast<size_t>(row)];
  return kept ? &*kept : nullptr;
}

bool ShownResults::Filled(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || col < 0 || col > 3) return false;
  if (row == kNoteRow && flowNote_ && NoteColumn(col)) return true;
  return rows_[static_cast<size_t>(row)].has_value();
}

std::string ShownResults::Text(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || col < 0 || col > 3) return {};
  if (row == kNoteRow && flowNote_ && NoteColumn(col)) return FlowNoteText(*flowNote_, col);
  const auto& kept = rows_[static_cast<size_t>(row)];
  return kept ? ResultCellText(*kept, col) : std::string();
}

}  // namespace lite
