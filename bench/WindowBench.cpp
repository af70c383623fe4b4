// The Project Solver as the user waits for it in a real X server, with the largest project
// (32,767 ducts): opening it, a full redraw, one step of the Duct Parameters scroll bar (which
// moves the highlight), deleting a duct and undoing it, and printing to a PDF file. The program and
// its windows are the real ones on the xcb platform; each step is timed until its frame is on the
// server: the events are processed until the picture has been painted, and a round trip to the
// server makes sure the server has taken the image.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/window_bench
//
// Without a display it says so and measures nothing.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Program.h"
#include "app/Reminder.h"
#include "lite/CalculatorWindow.h"
#include "platform/UserStore.h"
#include "project/ProjectFile.h"
#include "qt/CanvasWidget.h"
#include "qt/QtPrinter.h"
#include "settings/Config.h"
#include "solver/DuctParametersDialog.h"
#include "solver/ProjectSolverWindow.h"
#include "support/FakePlatform.h"
#include "support/FindControl.h"
#include "support/LargeProject.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// The program with the Project Solver open on the real screen, the largest project in a file.
struct Session {
  QTemporaryDir temp;
  std::filesystem::path dir = temp.path().toStdString();
  std::filesystem::path projectFile = dir / "Largest.vpj";
  QString pdf = temp.filePath("Largest.pdf");
  ScriptedDialogs dialogs;
  FakeSound sound;
  FixedClock clock;
  std::unique_ptr<platform::FileUserStore> store;
  QPrinter printer{QPrinter::HighResolution};
  std::unique_ptr<app::Program> program;
  PaintCounter counter;

  Session() {
    if (!settings::SaveSettings(settings::DefaultSettings(dir), dir)) std::abort();
    store = std::make_unique<platform::FileUserStore>(dir / "registry");
    clock.now = {2026, 12, 18, 9, 0, 0};
    (void)app::StampMonth(*store, clock);
    if (!WriteProjectFile(bench::LargeProject(), projectFile)) std::abort();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    app::ProgramPorts ports;
    ports.programDir = dir;
    ports.soundFile = "Pip.jpv";
    ports.dialogs = &dialogs;
    ports.sound = &sound;
    ports.store = store.get();
    ports.clock = &clock;
    dialogs.printers = [this] { return std::make_unique<qt::QtPrinter>(printer); };
    program = std::make_unique<app::Program>(std::move(ports));
    program->Start();
    program->Calculator()->findChild<QAction*>("mnuFileMajor")->trigger();
    Solver().Picture().installEventFilter(&counter);
    Settle();
  }

  solver::ProjectSolverWindow& Solver() { return *program->Solver(); }
  void Press(const char* name) { FindControl<QAbstractButton>(&Solver(), name)->click(); }
  QScrollBar& Scroll() { return *FindControl<QScrollBar>(&Solver().Parameters(), "scrDuctNo"); }

  // Everything the window has still to do, done, and on the server.
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QGuiApplication::sync();
  }

  // Waits until the picture has been painted since `before` paints and the server has the
  // frame; false when no paint came within ten seconds.
  bool FrameShown(int before) {
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == before) {
      if (waited.elapsed() > 10000) return false;
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The window's backing store is flushed to the server as the paint ends; the round trip
    // returns once the server has processed it.
    QApplication::processEvents();
    QGuiApplication::sync();
    return true;
  }

  void Open() {
    dialogs.answers = {platform::Answer::Yes};  // "Clear Existing Project?"
    dialogs.files = {projectFile.string()};
    Press("cmdLoadVpj");
  }
};

// Made by the first benchmark that runs, and gone before the application.
std::unique_ptr<Session> session;
Session& TheSession() {
  if (!session) session = std::make_unique<Session>();
  return *session;
}

void BM_OpenAndFirstRedraw(benchmark::State& state) {
  Session& s = TheSession();
  for (auto _ : state) {
    const int before = s.counter.paints;
    s.Open();
    if (!s.FrameShown(before)) state.SkipWithError("the picture was never painted");
    if (s.program->CurrentProject().DuctCount() != project::kMaxDucts)
      state.SkipWithError("the project was not opened");
  }
}
BENCHMARK(BM_OpenAndFirstRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FullRedraw(benchmark::State& state) {
  Session& s = TheSession();
  if (s.program->CurrentProject().DuctCount() != project::kMaxDucts) s.Open();
  Session::Settle();
  for (auto _ : state) {
    const int before = s.counter.paints;
    s.Solver().Logic().Grid().RedrawGrid();
    if (!s.FrameShown(before)) state.SkipWithError("the picture was never painted");
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One step of the scroll bar with the dialog shown: the boxes show the next duct and the
// highlight moves to it.
void BM_HighlightStep(benchmark::State& state) {
  Session& s = TheSession();
  if (s.program->CurrentProject().DuctCount() != project::kMaxDucts) s.Open();
  if (!s.Solver().Parameters().isVisible()) s.Press("chkParam");
  Session::Settle();
  for (auto _ : state) {
    const int before = s.counter.paints;
    QScrollBar& scroll = s.Scroll();
    scroll.setValue(scroll.value() < scroll.maximum() ? scroll.value() + 1 : 1);
    if (!s.FrameShown(before)) state.SkipWithError("the picture was never painted");
  }
  s.Press("chkParam");
  Session::Settle();
}
BENCHMARK(BM_HighlightStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Delete of a duct picked in the middle of the largest project, then its undo, each until its
// frame is on the server: the later ducts renumbered, then every one put back.
void BM_DeleteAndUndo(benchmark::State& state) {
  Session& s = TheSession();
  if (s.program->CurrentProject().DuctCount() != project::kMaxDucts) s.Open();
  auto& logic = s.Solver().Logic();
  logic.SelectToolClicked();
  Session::Settle();
  const project::DuctRecord middle = s.program->CurrentProject().Ducts[project::kMaxDucts / 2];
  const double x = (middle.StartX + middle.EndX) / 2 * s.Solver().Picture().WidthTwips();
  const double y = (middle.StartY + middle.EndY) / 2 * s.Solver().Picture().HeightTwips();
  for (auto _ : state) {
    state.PauseTiming();
    logic.GridMouseDown(solver::kLeftButton, x, y);
    Session::Settle();
    const bool picked = logic.Grid().Selected() != 0;
    state.ResumeTiming();
    if (!picked) {
      state.SkipWithError("no duct under the click");
      break;
    }
    int before = s.counter.paints;
    logic.DeleteSelected();
    if (!s.FrameShown(before)) state.SkipWithError("the picture was never painted");
    before = s.counter.paints;
    logic.Undo();
    if (!s.FrameShown(before)) state.SkipWithError("the picture was never painted");
  }
  if (s.program->CurrentProject().DuctCount() != project::kMaxDucts)
    state.SkipWithError("the undo did not give the duct back");
  logic.Escape();
  if (s.Solver().Parameters().isVisible()) s.Press("chkParam");
  Session::Settle();
}
BENCHMARK(BM_DeleteAndUndo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The print button to a PDF file: the network page alone (0) or with the duct data (1).
void BM_Print(benchmark::State& state) {
  Session& s = TheSession();
  if (s.program->CurrentProject().DuctCount() != project::kMaxDucts) s.Open();
  Session::Settle();
  for (auto _ : state) {
    std::filesystem::remove(s.pdf.toStdString());
    s.dialogs.answers = {state.range(0) ? platform::Answer::Yes : platform::Answer::No};
    s.dialogs.copies = {1};
    s.dialogs.shown.clear();
    s.Press("cmdPrintPip");
    Session::Settle();
    if (!std::filesystem::exists(s.pdf.toStdString()) || s.dialogs.shown.size() != 1)
      state.SkipWithError("the printout was not written");
  }
}
BENCHMARK(BM_Print)
    ->ArgName("data")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The Duct Schedule of the largest project to a PDF file, from the Print button's menu.
void BM_PrintSchedule(benchmark::State& state) {
  Session& s = TheSession();
  if (s.program->CurrentProject().DuctCount() != project::kMaxDucts) s.Open();
  Session::Settle();
  auto* schedule = s.Solver().findChild<QAction*>("mnuPrintSchedule");
  if (!schedule) {
    state.SkipWithError("no Print Duct Schedule in the window");
    return;
  }
  for (auto _ : state) {
    std::filesystem::remove(s.pdf.toStdString());
    s.dialogs.copies = {1};
    s.dialogs.shown.clear();
    schedule->trigger();
    Session::Settle();
    if (!std::filesystem::exists(s.pdf.toStdString()) || !s.dialogs.shown.empty())
      state.SkipWithError("the schedule was not written");
  }
}
BENCHMARK(BM_PrintSchedule)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::puts(
        "window_bench: no X display, nothing measured; run it under "
        "xvfb-run -a -s '-screen 0 1280x1024x24'");
    return 0;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  session.reset();
  return 0;
}
