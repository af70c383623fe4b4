// The Project Solver window solving the largest project, 32,767 ducts, on a 1280 x 800 screen
// with the Duct Parameters dialog shown: the whole Solve command, both saves included, to set
// beside the solution alone (project_bench).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include "project/Solve.h"
#include "qt/DialogReporter.h"
#include "solver/DuctParametersDialog.h"
#include "solver/ProjectSolverWindow.h"
#include "support/FakePlatform.h"
#include "support/LargeProject.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

namespace {

struct Bench {
  project::Project project;
  settings::Settings settings;
  pressure::PathState path;
  ScriptedDialogs dialogs;
  qt::DialogReporter reporter{dialogs};
  FakeSound sound;
  FakeScreen screen{1280, 800};
  QTemporaryDir folder;
  solver::NullSolverHost host;
  std::unique_ptr<solver::ProjectSolverWindow> window;

  explicit Bench(unsigned workers) {
    window = std::make_unique<solver::ProjectSolverWindow>(project, settings, path, dialogs,
                                                           reporter, sound, screen, host,
                                                           solver::SolverSetup{.workers = workers});
    window->show();
    project = bench::LargeProject();
    window->findChild<QToolButton*>("chkParam")->click();  // the dialog shown, on duct 1
    QApplication::processEvents();
  }
};

void BM_SolveFromTheWindow(benchmark::State& state) {
  Bench bench(static_cast<unsigned>(state.range(0)));
  const project::Project original = bench.project;
  const std::string file = (bench.folder.path() + "/Large.vpj").toStdString();
  for (auto _ : state) {
    state.PauseTiming();
    bench.project.Ducts = original.Ducts;
    bench.project.ProjectSolved = false;
    bench.dialogs.answers.clear();
    bench.dialogs.files = {file};
    state.ResumeTiming();
    bench.window->Logic().Solve();
    if (!bench.project.ProjectSolved) state.SkipWithError("the project was not solved");
  }
}
BENCHMARK(BM_SolveFromTheWindow)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
