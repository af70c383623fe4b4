// The screen as the windows measure it: its size in twips (1/1440 inch), the twips per pixel
// (1440 / the logical DPI), and the busy mouse pointer.
#pragma once

#include <cmath>

namespace ventaro::platform {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual double WidthTwips() const = 0;
  virtual double HeightTwips() const = 0;
  virtual double TwipsPerPixelX() const = 0;
  virtual double TwipsPerPixelY() const = 0;
  virtual void SetBusyPointer(bool busy) = 0;
};

// Twips as whole pixels, rounded halves to even.
inline int ToPixelsX(const Screen& screen, double twips) {
  return static_cast<int>(std::nearbyint(twips / screen.TwipsPerPixelX()));
}
inline int ToPixelsY(const Screen& screen, double twips) {
  return static_cast<int>(std::nearbyint(twips / screen.TwipsPerPixelY()));
}

}  // namespace ventaro::platform
