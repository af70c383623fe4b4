// The calculator window as its logic sees it: text boxes, captions, the basis options, the two
// grids and the ratio markers, its height and place. The Qt window implements it; tests can
// drive the logic through the real window.
#pragma once

#include <string>

#include "shell/platform/ResultsGrid.h"

namespace lite {

enum class Box { InputA, InputB, Basis0, Basis1, Basis2, Basis3, Basis4, Basis9 };

// txtCalcBasis(index) for index 0 to 4 and 9.
Box BasisBox(int index);
// The index of a basis box, -1 for the two input boxes.
int BasisIndex(Box box);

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

}  // namespace lite
