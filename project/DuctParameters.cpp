/*
 * Connects the dialog's events to the free functions that move values between the boxes and the
 * project. The scroll bar's value is the number of the duct shown, so showing starts from it and
 * commits read it again. Enter and loss of focus store what was typed, while Escape shows the
 * record again. The bar's maximum has to be kept in step as ducts are added, removed or cleared.
 */
#include "project/DuctParameters.h"

#include <cmath>
#include <string>

namespace solver {
DuctParameters::DuctParameters(Project& project, ParameterBoxes& boxes,
                               const platform::Screen& screen)
    : project_(project), boxes_(boxes), screen_(screen) {}

void DuctParameters::SetHighlight(HighlightDuct highlight) {
  highlight_ = std::move(highlight);
}

void DuctParameters::Load(double pictureWidthTwips, double pictureTopTwips) {
  boxes_.PlaceDialog(platform::ToPixelsX(screen_, pictureWidthTwips - boxes_.WidthTwips()),
                     platform::ToPixelsY(screen_, pictureTopTwips + 400));
  // Shown before ShowDuct, which passes the duct to the highlight only while the dialog is
  // visible.
  boxes_.Show();
  ShowDuct(static_cast<std::int16_t>(boxes_.ScrollValue()));
}

void DuctParameters::GotFocus() {
  ShowDuct(static_cast<std::int16_t>(boxes_.ScrollValue()));
}

void DuctParameters::ScrollChanged() {
  const int v = boxes_.ScrollValue();
  labelNumber_ = v;
  solver::ScrollChanged(project_, boxes_, v, highlight_);
}

void DuctParameters::SetScroll(int v) {
  // An unchanged value stops here, so it neither rewrites the boxes nor closes an open chain.
  if (boxes_.ScrollValue() == v) return;
  boxes_.SetScrollValue(v);
  ScrollChanged();
}

void DuctParameters::BoxGotFocus(int box) {
  boxes_.SelectAll(box);
}

void DuctParameters::BoxKeyDown(int box, int keyCode) {
  if (keyCode == kKeyDown && box < 8) boxes_.Focus(box + 1);
  if (keyCode == kKeyUp && box >= 2) boxes_.Focus(box - 1);
}

bool DuctParameters::BoxKeyPress(int box, int charCode) {
  if (charCode == kEnter) {
    CommitBox(project_, boxes_, static_cast<std::int16_t>(box));
    if (box < 8) boxes_.Focus(box + 1);
    return true;
  }
  if (charCode == kEscape) {
    // Nothing is stored: the record's values replace typed text that has not been committed.
    ShowDuct(static_cast<std::int16_t>(boxes_.ScrollValue()));
    return true;
  }
  return false;
}

void DuctParameters::BoxLostFocus(int box) {
  CommitBox(project_, boxes_, static_cast<std::int16_t>(box));
}

void DuctParameters::ShowDuct(std::int16_t n) {
  ShowDuctParameters(project_, boxes_, n, highlight_);
}

void DuctParameters::Show() {
  boxes_.Show();
}

void DuctParameters::Hide() {
  boxes_.Hide();
}

void DuctParameters::DuctAdded() {
  boxes_.SetScrollMax(project_.DuctCount);
}

void DuctParameters::DuctRemoved() {
  const int max = boxes_.ScrollMax() - 1;
  // Read before the maximum shrinks, so the answer rests on the old position: with 5 ducts and the
  // bar at 5, max is 4 and the bar moves.
  const bool moves = boxes_.ScrollValue() > max;
  boxes_.SetScrollMax(max);
  if (moves) {
    boxes_.SetScrollValue(max);
    ScrollChanged();
  }
  if (labelNumber_ > max) {
    labelNumber_ = max;
    boxes_.SetDuctLabel(std::to_string(max), std::nullopt);
  }
}

void DuctParameters::Cleared() {
  boxes_.SetDuctLabel("1", kGreen);
  labelNumber_ = 1;
  boxes_.SetScrollMax(1);
  if (boxes_.ScrollValue() != 1) boxes_.SetScrollValue(1);
  // Written directly, because ShowDuctParameters leaves the boxes alone when the project has no
  // ducts.
  for (int box = 1; box <= 7; ++box) boxes_.SetText(box, "0");
}

}  // namespace solver
