// The eight parameter boxes of the Duct Parameters dialog as the project logic sees them, and
// the procedures that move a duct's fields through them. Boxes: 1 Flow, 2 Width, 3 Height,
// 4 Length, 5 Velocity, 6 LossPerMetre, 7 EquivDiameter, 8 Coefficient. A box shows the
// shortest text that restores its field, so reading a box gives back the stored value.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "project/ProjectModel.h"
#include "shell/platform/ResultsGrid.h"

namespace solver {

inline constexpr platform::Colour kGreen = 32768;  // the duct label's first colour
inline constexpr platform::Colour kWhite = 16777215;

class ParameterBoxes {
 public:
  virtual ~ParameterBoxes() = default;
  virtual std::string Text(int box) const = 0;  // box 1 to 8
  virtual void SetText(int box, const std::string& text) = 0;
  virtual void SetReadOnly(int box, bool readOnly) = 0;
  // Grey is the dialog's own background; otherwise the box is white.
  virtual void SetGrey(int box, bool grey) = 0;
  virtual int ScrollValue() const = 0;
  // Sets the value only; the logic runs the change handling itself.
  virtual void SetScrollValue(int value) = 0;
  virtual void SetScrollMax(int max) = 0;
  // The type letter and number; the colour stays when nullopt.
  virtual void SetDuctLabel(const std::string& caption, std::optional<platform::Colour> colour) = 0;
  virtual bool IsVisible() const = 0;
  virtual void Repaint() = 0;
  virtual bool FollowOn() const = 0;
  // The dialog's own handling: the focus moves to box i, all of box i's text is selected.
  virtual void Focus(int box) = 0;
  virtual void SelectAll(int box) = 0;
  virtual int ScrollMax() const = 0;
  // Shows or hides the dialog (modeless, above the Project Solver window, never taking the
  // focus when shown).
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Moves the dialog's outer top-left corner to this point, in pixels from the screen's
  // top-left corner.
  virtual void PlaceDialog(int leftPixels, int topPixels) = 0;
  virtual double WidthTwips() const = 0;  // the dialog's outer size
  virtual double HeightTwips() const = 0;
};

// Highlights a duct on the grid; empty where there is no grid.
using HighlightDuct = std::function<void(std::int16_t)>;

void ShowDuctParameters(Project& project, ParameterBoxes& boxes, std::int16_t n,
                        const HighlightDuct& highlight = {});
void FollowOnParameter(Project& project, std::int16_t n, std::int16_t f);
void StoreDuctParameters(Project& project, const ParameterBoxes& boxes, std::int16_t n);
// The scroll bar moved to v: the duct label, the chain, the boxes.
void ScrollChanged(Project& project, ParameterBoxes& boxes, int v,
                   const HighlightDuct& highlight = {});
// Leaving box i or pressing Enter in it stores the boxes (and passes the value on, with Follow
// On), unless the project is solved.
void CommitBox(Project& project, ParameterBoxes& boxes, std::int16_t i);

}  // namespace solver
