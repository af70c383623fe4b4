// The eight parameter boxes of the Duct Parameters dialog as the project logic sees them, and
// the procedures that move a duct's fields through them. Boxes: 1 Flow, 2 Width, 3 Height,
// 4 Length, 5 Velocity, 6 LossPerMetre, 7 EquivDiameter, 8 Coefficient. A box shows the
// shortest text that restores its field, so reading a box gives back the stored value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "project/ProjectModel.h"
#include "shell/platform/Colour.h"

namespace ventaro::solver {

class DuctParametersView {
 public:
  virtual ~DuctParametersView() = default;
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

// The colour the duct label is written in on the dialog's background: the kind's own colour, or,
// where that would not stand out (a contrast under 3:1, as yellow on grey), a shade of it nearer
// black (nearer white on a dark background) that does: yellow is written in dark yellow.
platform::Colour ReadableLabelColour(platform::Colour colour, platform::Colour background);

// The grid as the Duct Parameters dialog sees it: while the dialog is shown, the duct it shows
// is picked out on the grid. The grid editor implements it.
class DuctHighlight {
 public:
  virtual ~DuctHighlight() = default;
  virtual void HighlightShownDuct(std::int16_t n) = 0;
};
// Where there is no grid to pick a duct out on: hears the duct and does nothing.
DuctHighlight& NullDuctHighlight();

// Whether duct's kind takes box as an input (flow, height, length, velocity and loss for a
// duct; length, velocity and coefficient for a connection). The other boxes show results or
// values that kind does not use.
bool IsInput(const project::DuctRecord& duct, int box);
// The text box shows for the duct's field.
std::string BoxText(const project::DuctRecord& duct, int box);

// Returns false when there is no duct n to show (the boxes keep what they show).
bool ShowDuctParameters(project::Project& project, DuctParametersView& boxes, std::int16_t n,
                        DuctHighlight& grid = NullDuctHighlight());
void FollowOnParameter(project::Project& project, std::int16_t n, std::int16_t f);
// Stores the boxes duct n's kind takes as inputs, in box order; a box that is not a number stops
// the storing there. Returns that box, or 0 when every box was stored.
int StoreDuctParameters(project::Project& project, const DuctParametersView& boxes, std::int16_t n);
// The scroll bar moved to v: the duct label, the chain, the boxes.
void ScrollChanged(project::Project& project, DuctParametersView& boxes, int v,
                   DuctHighlight& grid = NullDuctHighlight());
// The duct label for v: its type letter and number, in its kind's colour; v alone while there is
// no duct v.
void ShowDuctLabel(const project::Project& project, DuctParametersView& boxes, int v);
// Committing box i stores the boxes (and passes the value on, with Follow On), unless the project
// is solved or the shown duct's kind does not take box i as an input. Returns whether it did.
bool CommitBox(project::Project& project, DuctParametersView& boxes, std::int16_t i);

}  // namespace ventaro::solver
