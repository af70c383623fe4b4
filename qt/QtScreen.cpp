#include "qt/QtScreen.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

namespace ventaro::qt {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// What a desktop without a screen (none plugged in yet) is measured in.
constexpr double kFallbackDpi = 96.0;

double TwipsPerPixel(double dpi) {
  return kTwipsPerInch / (dpi > 0 ? dpi : kFallbackDpi);
}

}  // namespace

QtScreen::~QtScreen() {
  SetBusyPointer(false);
}

double QtScreen::TwipsPerPixelX() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : kFallbackDpi);
}

double QtScreen::TwipsPerPixelY() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return TwipsPerPixel(screen ? screen->logicalDotsPerInchY() : kFallbackDpi);
}

double QtScreen::WidthTwips() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0.0;
  const QRect area = area_ == Area::Whole ? screen->geometry() : screen->availableGeometry();
  return area.width() * TwipsPerPixelX();
}

double QtScreen::HeightTwips() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0.0;
  const QRect area = area_ == Area::Whole ? screen->geometry() : screen->availableGeometry();
  return area.height() * TwipsPerPixelY();
}

void QtScreen::SetBusyPointer(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace ventaro::qt
