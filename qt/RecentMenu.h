// The recent-files menu of a window and the file a drop carries, shared by the calculator and
// the Project Solver.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/RecentFile.h"

class QMenu;
class QMimeData;

namespace ventaro::qt {

// Hears which file of a recent-files menu the user chose.
class RecentFileChoice {
 public:
  virtual ~RecentFileChoice() = default;
  virtual void RecentFileChosen(const std::string& path) = 0;
};

// Fills menu afresh with one item per file, named "<prefix>(i)", its path as tool and status
// tip; an empty list shows one disabled "(none)". Choosing an item tells chosen its path;
// chosen outlives the menu. May be called from inside an item's own triggered(): the old items
// go once that has ended.
void FillRecentMenu(QMenu& menu, const QString& prefix,
                    const std::vector<platform::RecentFile>& files, RecentFileChoice& chosen);

// The one local file a drop carries, else nothing.
std::optional<std::string> DroppedLocalFile(const QMimeData* data);

}  // namespace ventaro::qt
