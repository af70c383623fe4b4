// The character a key press types, as the windows' key-press handlers take it: the calculator's
// boxes and the Duct Parameters boxes read their keys through this one translation.
#pragma once

#include <QKeyEvent>
#include <optional>

#include "platform/Keys.h"

namespace ventaro::qt {

// Both Enter keys give Enter, Backspace gives 8 and Escape 27 even where the keyboard gives
// them no text. Tab and Backtab move the focus and Delete edits in place: they type nothing,
// nor does a key without text. Any other key types the first character of its text.
inline std::optional<int> TypedCharacter(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return platform::kEnter;
    case Qt::Key_Backspace:
      return platform::kBackspace;
    case Qt::Key_Escape:
      return platform::kEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  const QString text = key.text();
  // Delete's own text, sent by some keyboards with another key code.
  if (text.isEmpty() || text.at(0).unicode() == 127) return std::nullopt;
  return text.at(0).unicode();
}

}  // namespace ventaro::qt
