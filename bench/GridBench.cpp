// The full redraw of the largest project, 32,767 ducts in random chains over the grid: on a
// canvas that draws nothing (the editor's own cost) and, in the GUI build, on the screen's
// canvas widget sized as on a 1280 x 800 screen. The argument is 1 with labels, 0 without.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "project/GridEditor.h"
#include "shell/platform/NullDialogs.h"
#include "support/FakePlatform.h"
#include "support/MemoryParameterBoxes.h"

#ifdef VENTARO_BENCH_QT
#include <QApplication>
#include <QByteArray>

#include "shell/qt/CanvasWidget.h"
#include "shell/qt/Twips.h"
#endif

namespace {

// A picture of the size the view gives it, where nothing is drawn.
class NullCanvas final : public platform::Canvas {
 public:
  double width = 0, height = 0;
  double WidthTwips() const override { return width; }
  double HeightTwips() const override { return height; }
  void Clear(platform::Colour) override {}
  void Line(double, double, double, double, platform::Colour) override {}
  void Rectangle(double, double, double, double, platform::Colour) override {}
  void SetPenWidth(int) override {}
  void SetLineStyle(platform::LineStyle) override {}
  void SetTextPosition(double, double) override {}
  void PrintText(const std::string&, const platform::Font&, platform::Colour) override {}
  void Refresh() override {}
};

// The window around the picture: sizing the picture is handed to the function given.
template <class Resize>
class BenchView final : public solver::SolverView {
 public:
  BenchView(Resize resize, bool labels) : resize_(resize), labels_(labels) {}
  void PlaceWindow(double, double, double, double) override {}
  double CloseWidthTwips() const override { return 1000; }
  void SetCloseLeft(double) override {}
  void SetPictureSize(double width, double height) override { resize_(width, height); }
  double PictureTopTwips() const override { return 500; }
  platform::Colour FaceColour() const override { return 0xF0F0F0; }
  bool LabelsChecked() const override { return labels_; }
  bool ParamChecked() const override { return false; }
  void CheckDuctKind(int) override {}
  void SetCalcPressureVisible(bool) override {}

 private:
  Resize resize_;
  bool labels_;
};

// Chains of a few dozen ducts wandering between nearby grid points, of all three kinds.
solver::Project LargestProject() {
  solver::Project project;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> column(0, solver::GridColumns);
  std::uniform_int_distribution<int> row(0, solver::GridRows);
  std::uniform_int_distribution<int> step(-3, 3);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<int> chainEnds(0, 29);
  const float colours[] = {solver::RigidColour, solver::FlexibleColour, solver::ConnectionColour};
  int x = column(random), y = row(random);
  while (project.DuctCount() < solver::kMaxDucts) {
    if (chainEnds(random) == 0) {
      x = column(random);
      y = row(random);
    }
    const int nextX = std::clamp(x + step(random), 0, solver::GridColumns);
    const int nextY = std::clamp(y + step(random), 0, solver::GridRows);
    project.AppendDuct(colours[kind(random)], x / 40.0, y / 30.0, nextX / 40.0, nextY / 30.0);
    x = nextX;
    y = nextY;
  }
  return project;
}

// After each redraw, shown is called to have the picture on screen as a repaint would find it.
template <class Shown>
void RedrawLargestProject(benchmark::State& state, platform::Canvas& picture,
                          solver::SolverView& view, Shown shown) {
  solver::Project project = LargestProject();
  FakeScreen screen{1280, 800};
  FakeSound sound;
  platform::NullDialogs dialogs;
  MemoryParameterBoxes boxes;
  solver::DuctParameters parameters(project, boxes, screen);
  solver::GridEditor editor(project, picture, view, screen, sound, dialogs, parameters);
  for (auto _ : state) {
    editor.RedrawGrid();
    shown();
  }
  state.counters["ducts"] = project.DuctCount();
}

void BM_RedrawGridLogic(benchmark::State& state) {
  NullCanvas picture;
  auto resize = [&picture](double width, double height) {
    picture.width = width;
    picture.height = height;
  };
  BenchView<decltype(resize)> view(resize, state.range(0) != 0);
  RedrawLargestProject(state, picture, view, [] {});
}
BENCHMARK(BM_RedrawGridLogic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

#ifdef VENTARO_BENCH_QT
void BM_RedrawGridQtCanvas(benchmark::State& state) {
  FakeScreen screen{1280, 800};
  qtshell::CanvasWidget picture(screen);
  auto resize = [&](double width, double height) {
    picture.resize(qtshell::ToPixelsX(screen, width), qtshell::ToPixelsY(screen, height));
  };
  BenchView<decltype(resize)> view(resize, state.range(0) != 0);
  resize(screen.WidthTwips() - 200, screen.HeightTwips() - 1050);
  picture.show();
  QApplication::processEvents();
  // The canvas draws what it has listed when the image is looked at.
  RedrawLargestProject(state, picture, view,
                       [&picture] { benchmark::DoNotOptimize(picture.Image()); });
  state.counters["pixels"] = picture.Image().width() * picture.Image().height();
}
// The time on the clock: the drawing is shared among threads, which the process's CPU time
// would add up.
BENCHMARK(BM_RedrawGridQtCanvas)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace

#ifdef VENTARO_BENCH_QT
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
#endif
