// The calculator window as its logic sees it: text boxes, captions, the basis options, the two
// grids and the ratio markers, its height and place. The Qt window implements it; tests can
// drive the logic through the real window.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "platform/ResultsGrid.h"

namespace ventaro::lite {

// The calculator's text boxes by what they hold. Input A holds the flow under the sizing
// bases and the width under the analysis bases; every other box belongs to one basis option.
enum class Box {
  InputA,
  InputB,            // the height
  LossTarget,        // basis 0: the loss per metre to size for [Pa/m]
  VelocityTarget,    // basis 1: the velocity to size for [m/s]
  CappedLoss,        // basis 2: the loss per metre to size for ...
  CappedVelocity,    // ... and the velocity it may not pass [m/s]
  AnalysedFlow,      // basis 3: the flow through the analysed duct [L/s]
  AnalysedVelocity,  // basis 4: the velocity in the analysed duct [m/s]
};

struct BoxEntry {
  Box box;
  const char* controlName;  // the widget's objectName
  int basis;                // the basis option the box belongs to; -1 for the two inputs
};

// Every box once, in the order the window builds them.
inline constexpr BoxEntry kBoxes[] = {
    {Box::InputA, "txtInputA", -1},
    {Box::InputB, "txtInputB", -1},
    {Box::LossTarget, "txtCalcBasis(0)", 0},
    {Box::VelocityTarget, "txtCalcBasis(1)", 1},
    {Box::CappedLoss, "txtCalcBasis(2)", 2},
    {Box::CappedVelocity, "txtCalcBasis(9)", 2},
    {Box::AnalysedFlow, "txtCalcBasis(3)", 3},
    {Box::AnalysedVelocity, "txtCalcBasis(4)", 4},
};
inline constexpr std::size_t kBoxCount = std::size(kBoxes);

constexpr const BoxEntry& EntryOf(Box box) {
  return kBoxes[static_cast<std::size_t>(box)];
}
static_assert(
    [] {
      for (std::size_t i = 0; i < kBoxCount; ++i) {
        if (static_cast<std::size_t>(kBoxes[i].box) != i) return false;
      }
      return true;
    }(),
    "kBoxes is in the order of Box");

constexpr const char* ControlName(Box box) {
  return EntryOf(box).controlName;
}
// Whether the box belongs to a basis option rather than being one of the two inputs.
constexpr bool IsBasisBox(Box box) {
  return EntryOf(box).basis >= 0;
}
// The box whose number the basis calculates with: the loss target for the capped basis. A
// basis outside 0 to 4 has no box of its own; it reads the velocity cap's, and calculating
// then says the basis is not available.
constexpr Box NumberBox(int basis) {
  for (const BoxEntry& entry : kBoxes) {
    if (entry.basis == basis) return entry.box;
  }
  return Box::CappedVelocity;
}

enum class Caption { InputA, InputB, MoreInfo };

class CalculatorView {
 public:
  virtual ~CalculatorView() = default;
  virtual std::string Text(Box box) const = 0;
  // Raises the box's change handling, as typing does.
  virtual void SetText(Box box, const std::string& text) = 0;
  virtual void SelectAll(Box box) = 0;
  virtual void Focus(Box box) = 0;
  virtual void SetEnabled(Box box, bool enabled) = 0;
  virtual bool Enabled(Box box) const = 0;
  virtual void SetTabStop(Box box, bool inTabOrder) = 0;
  virtual void SetCaption(Caption which, const std::string& text) = 0;
  // Checks optBasis(index) without raising its selection handling.
  virtual void CheckOption(int index) = 0;

  virtual platform::ResultsGrid& Grid() = 0;         // grdMinorCalc
  virtual platform::ResultsGrid& OtherShapes() = 0;  // grdOtherShapes
  virtual platform::RatioMarkers& Markers() = 0;     // lblRatio(0) to (4)
  virtual void SetCurrentCell(int row, int col) = 0;
  virtual int CurrentRow() const = 0;
  virtual int CurrentCol() const = 0;
  virtual void SetColumnWidthsTwips(double grid, double otherShapes) = 0;

  virtual bool IsOnScreen() const = 0;
  virtual double OuterHeightTwips() const = 0;
  // Outer place and size in twips.
  virtual void PlaceWindow(double left, double top, double width, double height) = 0;
  virtual void SetOuterHeightTwips(double height) = 0;
  virtual double OuterLeftTwips() const = 0;
  virtual double OuterTopTwips() const = 0;
  virtual double OuterWidthTwips() const = 0;
  // Keeps the window above all others or not, at this place and size in pixels, without
  // activating it; a window on screen keeps its place and its keyboard focus.
  virtual void SetTopmost(bool topmost, int left, int top, int width, int height) = 0;
  virtual void SetOnTopChecked(bool checked) = 0;
  virtual bool OnTopChecked() const = 0;
  virtual void SetRecordLogEnabled(bool enabled) = 0;
};

}  // namespace ventaro::lite
