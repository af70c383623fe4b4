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
  QObject::connect(process, &QProcess::finished, process, [process] { process->deleteLater(); });
  if (failures_) {
    QObject::connect(process, &QProcess::finished, &owner_,
                     [failures = failures_, path](int code, QProcess::ExitStatus status) {
                       if (code != 0 || status != QProcess::NormalExit)
                         failures->ViewerFailed(path);
                     });
  }
  return true;
}

}  // namespace ventaro::qt
