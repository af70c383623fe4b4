// The program's dialogs end only by their own buttons: Enter and Escape, which a QDialog takes
// as accept and reject, are swallowed before it sees them.
#pragma once

#include <QKeyEvent>

namespace ventaro::qt {

// True when the key was Enter or Escape and has been taken.
inline bool SwallowEnterAndEscape(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return true;
    default:
      return false;
  }
}

}  // namespace ventaro::qt
