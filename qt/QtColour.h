// A port colour (0x00BBGGRR) as Qt's.
#pragma once

#include <QColor>

#include "platform/ResultsGrid.h"

namespace ventaro::qt {

inline QColor ToQColor(platform::Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace ventaro::qt
