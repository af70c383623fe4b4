#include "lite/ResultsPresenter.h"

#include "platform/NumberText.h"

namespace ventaro::lite {
namespace {

using calc::kFlowDecimals;
using calc::kResultDecimals;
using calc::kSideDecimals;

constexpr int kNoteRow = 3;

bool NoteColumn(int col) {
  return col == 1 || col == 2;
}

}  // namespace

std::string ResultCellText(const calc::ResultRow& row, int col) {
  switch (col) {
    case 0:
      return platform::Pattern(row.width, kSideDecimals);
    case 1:
      return platform::Pattern(row.height, kSideDecimals);
    case 2:
      return platform::Pattern(row.velocity, kResultDecimals);
    case 3:
      return platform::Pattern(row.loss, kResultDecimals);
    default:
      return {};
  }
}

std::string FlowNoteText(const calc::Figure& flow, int col) {
  if (col == 1) return "( " + platform::Pattern(flow.value, kFlowDecimals);
  if (col == 2) return "L/s )";
  return {};
}

void PresentResult(const calc::BasisResult& result, platform::ResultsGrid& grid,
                   platform::ResultsGrid& otherShapes, platform::RatioMarkers& markers) {
  for (const auto& row : result.rows) {
    for (int col = 0; col < 4; ++col) grid.SetCellText(row.row, col, ResultCellText(row, col));
    if (row.row == 2 && result.round) {
      const auto& round = *result.round;
      otherShapes.SetCellText(0, 0, platform::Pattern(round.diameter.value, kSideDecimals));
      if (round.velocity) {
        otherShapes.SetCellText(0, 2, platform::Pattern(round.velocity->value, kResultDecimals));
      }
      if (round.loss) {
        otherShapes.SetCellText(0, 3, platform::Pattern(round.loss->value, kResultDecimals));
      }
    }
    if (row.marker) markers.SetMarker(row.row, *row.marker);
  }
  if (result.flow) {
    for (int col : {1, 2}) grid.SetCellText(kNoteRow, col, FlowNoteText(*result.flow, col));
  }
}

void ShownResults::Take(const calc::BasisResult& result) {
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

const calc::ResultRow* ShownResults::Row(int row) const {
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

}  // namespace ventaro::lite
