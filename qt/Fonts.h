// The windows' sans-serif font: Liberation Sans has Arial's metrics, so captions laid out for
// Arial and MS Sans Serif fit; the others stand in where it is missing.
#pragma once

#include <QFont>

namespace ventaro::qt {

inline QFont SansFont(double points, bool bold = false) {
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans", "Sans Serif"});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace ventaro::qt
