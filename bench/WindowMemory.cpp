// What the Project Solver window keeps, round after round of Open + Solve (or only Open, or
// only Save) with the real Qt dialogs, each answered from a timer as the user would: the heap
// in use and the resident memory after a warm-up, and their growth a round. Run it on the
// display the user has (xvfb-run) rather than offscreen, whose backing stores keep memory of
// their own.
//   xvfb-run -a build/bench/window_memory 150 both     # both | open | save
// WINDOW_MEMORY_WARM=<rounds> sets the warm-up (20); WINDOW_MEMORY_NO_TEARDOWN=1 ends without
// freeing anything, so that a heap profiler (heaptrack) lists what the rounds kept as leaked.
#include <malloc.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/Program.h"
#include "app/Reminder.h"
#include "lite/CalculatorWindow.h"
#include "platform/UserStore.h"
#include "settings/Config.h"
#include "solver/ProjectSolverWindow.h"

using namespace ventaro;

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double HeapKb() {
  return static_cast<double>(mallinfo2().uordblks) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 150;
  const std::string mode = argc > 2 ? argv[2] : "both";
  const char* warmText = std::getenv("WINDOW_MEMORY_WARM");
  const int warm = warmText ? std::atoi(warmText) : 20;

  QTemporaryDir temp;
  const std::filesystem::path dir = temp.path().toStdString();
  (void)settings::SaveSettings(settings::DefaultSettings(dir), dir);
  std::filesystem::copy_file(VENTARO_EXAMPLES "/Office.vpj", dir / "Input.vpj");
  platform::FileUserStore store(dir / "registry");
  platform::SystemClock clock;
  (void)app::StampMonth(store, clock);  // no reminder between the rounds
  app::ProgramPorts ports;
  ports.programDir = dir;
  ports.soundFile = VENTARO_SOUND;
  ports.store = &store;
  app::Program program(std::move(ports));
  if (!program.Start()) return 1;
  program.Calculator()->findChild<QAction*>("mnuFileMajor")->trigger();

  // Every question answered Yes (or its default), every file dialog with the name typed.
  QString nextFile;
  bool fileAnswered = false;  // one answer a showing: a second accept would answer the next
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* files = qobject_cast<QFileDialog*>(modal);
    if (!files) fileAnswered = false;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      if (!yes) yes = box->defaultButton();
      yes->click();
    } else if (files && !fileAnswered) {
      fileAnswered = true;
      // The name typed is the choice, not the offered file still selected in the list.
      for (auto* view : files->findChildren<QAbstractItemView*>()) view->clearSelection();
      files->findChild<QLineEdit*>("fileNameEdit")->setText(nextFile);
      QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    }
  });
  answer.start(5);

  long firstResident = 0;
  double firstHeap = 0;
  int round = 0;
  // Each round is an event of its own, as a click is, so that what the last one left to be
  // deleted goes before the next starts.
  std::function<void()> step = [&] {
    ++round;
    // Measured between rounds, with nothing of the last one still open.
    if (round == warm + 1) {
      firstResident = ResidentKb();
      firstHeap = HeapKb();
    }
    solver::ProjectSolverPresenter& solver = program.Solver()->Logic();
    const QString input = QString::fromStdString((dir / "Input.vpj").string());
    const QString saved = QString::fromStdString((dir / "Saved.vpj").string());
    if (mode == "save") {
      solver.ClearModel();
      nextFile = saved;
      solver.Save();
    } else {
      nextFile = input;
      solver.Open();
      if (mode == "both") {
        nextFile = saved;
        solver.Solve();
      }
    }
    QTimer::singleShot(
        0, round < warm + rounds ? step : [] { QApplication::quit(); });
  };
  QTimer::singleShot(0, step);
  QApplication::exec();

  const long lastResident = ResidentKb();
  const double lastHeap = HeapKb();
  std::printf(
      "%s, %d rounds after %d: heap in use %.0f KB -> %.0f KB (%.1f KB a round), "
      "resident %ld KB -> %ld KB (%.1f KB a round)\n",
      mode.c_str(), rounds, warm, firstHeap, lastHeap, (lastHeap - firstHeap) / rounds,
      firstResident, lastResident, static_cast<double>(lastResident - firstResident) / rounds);
  std::fflush(stdout);
  if (std::getenv("WINDOW_MEMORY_NO_TEARDOWN")) _exit(0);
  return 0;
}
