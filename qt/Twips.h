// Twips (1/1440 inch) and pixels: twips per pixel is 1440 / the screen's logical DPI.
#pragma once

#include <QRect>
#include <cmath>

#include "platform/Screen.h"

namespace ventaro::qt {

using platform::ToPixelsX;
using platform::ToPixelsY;
inline double ToTwipsX(const platform::Screen& screen, int pixels) {
  return pixels * screen.TwipsPerPixelX();
}
inline double ToTwipsY(const platform::Screen& screen, int pixels) {
  return pixels * screen.TwipsPerPixelY();
}
// A control's place given as left, top, width and height in twips.
inline QRect TwipRect(const platform::Screen& screen, double left, double top, double width,
                      double height) {
  return QRect(ToPixelsX(screen, left), ToPixelsY(screen, top), ToPixelsX(screen, width),
               ToPixelsY(screen, height));
}

}  // namespace ventaro::qt
