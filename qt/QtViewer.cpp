#include "qt/QtViewer.h"

#include <QProcess>

namespace ventaro::qt {

bool QtViewer::OpenInViewer(const std::string& path) {
  if (path.empty()) return false;
  // Left without a parent and never deleted while it runs: a viewer the user still has open
  // when the program quits must not be killed with it.
  auto* process = new QProcess;
  process->setProgram(program_);
  process->setArguments({QString::fromStdString(path)});
  process->start();
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  QObject::connect(process, &QProcess::finished, process,
                   [process, path, failed = failedLater_](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if ((code != 0 || status != QProcess::NormalExit) && failed) failed(path);
                   });
  return true;
}

}  // namespace ventaro::qt
