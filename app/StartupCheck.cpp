#include "app/StartupCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/Program.h"
#include "lite/CalculatorWindow.h"
#include "solver/ProjectSolverWindow.h"

namespace ventaro::app {

bool QuitAfterStartRequested() {
  const char* value = std::getenv("VENTARO_QUIT_AFTER_START");
  return value && std::strcmp(value, "1") == 0;
}

void QuitAfterStart(Program& program, std::filesystem::path programDir,
                    std::filesystem::path soundFile) {
  // A timer rather than a hook in the windows: it runs inside the modal boxes' own event loops,
  // so the start-up goes exactly as the user's does.
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [&program, programDir, soundFile, timer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        modal->close();
        return;
      }
      std::cerr << "ventaro: message: " << box->text().toStdString() << "\n";
      if (QAbstractButton* button = box->defaultButton()) {
        button->click();
      } else {
        box->close();
      }
      return;
    }
    const lite::CalculatorWindow* calculator = program.Calculator();
    const solver::ProjectSolverWindow* solver = program.Solver();
    const bool solverShown = solver && solver->isVisible();
    if (!solverShown && (!calculator || !calculator->isVisible())) return;
    timer->stop();
    std::error_code ec;
    const bool found = std::filesystem::is_regular_file(soundFile, ec);
    if (solverShown) {
      const auto& project = program.CurrentProject();
      std::cerr << "ventaro: project solver shown\n"
                << "ventaro: project: \"" << project.ProjectTitle << "\", " << project.DuctCount()
                << " ducts\n";
    } else {
      std::cerr << "ventaro: calculator shown\n";
    }
    std::cerr << "ventaro: program directory: " << programDir.string() << "\n"
              << "ventaro: sound: " << soundFile.string() << (found ? "" : " (missing)") << "\n";
    QApplication::exit(found ? 0 : 1);
  });
  timer->start(20);
}

}  // namespace ventaro::app
