#include "shell/qt/QtViewer.h"

#include <QProcess>

namespace qtshell {

bool QtViewer::OpenInViewer(const std::string& path) {
  if (path.empty()) return false;
  return QProcess::startDetached(program_, {QString::fromStdString(path)});
}

}  // namespace qtshell
