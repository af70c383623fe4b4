// A drawing surface in twips, origin at the top left, y downwards: a picture on screen (which
// keeps its image between repaints) or the printer page.
#pragma once

#include <string>

#include "platform/Colour.h"

namespace ventaro::platform {

struct Font {
  std::string name = "Sans Serif";
  double points = 8.25;
  bool bold = false;
  bool operator==(const Font&) const = default;
};

enum class LineStyle { Solid, Dashed };

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual double WidthTwips() const = 0;
  virtual double HeightTwips() const = 0;
  virtual void Clear(Colour background) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, Colour colour) = 0;
  virtual void Rectangle(double x1, double y1, double x2, double y2, Colour colour) = 0;  // outline
  virtual void SetPenWidth(int pixels) = 0;
  virtual void SetLineStyle(LineStyle style) = 0;
  virtual void SetTextPosition(double x, double y) = 0;
  // Prints at the text position, which then moves below the text.
  virtual void PrintText(const std::string& text, const Font& font, Colour colour) = 0;
  // Shows what has been drawn now, without waiting for the event loop.
  virtual void Refresh() = 0;

  // Keeps what the surface shows now, so that RestoreKept can take back what is drawn after.
  // A surface that keeps nothing (paper) does nothing.
  virtual void Keep() {}
  // Puts back the kept picture wherever something has been drawn since Keep, leaving the rest
  // alone; false, doing nothing, when there is none to put back: nothing was kept, or the
  // surface has been cleared or resized since.
  virtual bool RestoreKept() { return false; }
};

}  // namespace ventaro::platform
