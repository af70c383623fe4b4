// The full redraw of the largest project, 32,767 ducts in random chains over the grid: on a
// canvas that draws nothing (the editor's own cost) and, in the GUI build, on the screen's
// canvas widget sized as on a 1280 x 800 screen. The argument is 1 with labels, 0 without.
// Beside the widget, the same draw list played through QPainter alone, call by call and
// batched (consecutive lines and outlines of one pen in one drawLines or drawRects, labels as
// QStaticText made once a text), which is what the raster engine has to beat to stay. The
// offscreen platform unless QT_QPA_PLATFORM says another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>

#include "solver/GridPresenter.h"
#include "support/FakePlatform.h"
#include "support/MemoryDuctParametersView.h"

#ifdef VENTARO_BENCH_QT
#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QStaticText>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/DrawList.h"
#include "qt/CanvasWidget.h"
#include "qt/Twips.h"

using namespace ventaro;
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
class BenchView final : public solver::ProjectSolverView {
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

#ifdef VENTARO_BENCH_QT
// A draw list drawn by QPainter alone on an image of the list's size, when Image is asked for.
class PainterCanvas final : public platform::DrawList {
 public:
  PainterCanvas(const platform::Screen& screen, bool batched)
      : screen_(screen), batched_(batched) {}

  const QImage& Image() {
    const QSize size(qt::ToPixelsX(screen_, WidthTwips()), qt::ToPixelsY(screen_, HeightTwips()));
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    QPainter painter(&image_);
    pen_.reset();
    for (const platform::DrawCommand& command : Commands())
      std::visit(Player{*this, painter}, command);
    Batch(painter);
    Forget();
    return image_;
  }

 private:
  struct Player {
    PainterCanvas& c;
    QPainter& painter;
    void operator()(const platform::DrawClear& d) {
      c.Batch(painter);
      painter.fillRect(c.image_.rect(), qt::ToQColor(d.background));
      c.x_ = c.y_ = 0;
    }
    void operator()(const platform::DrawLine& d) {
      const QLineF line(d.x1 / c.tx(), d.y1 / c.ty(), d.x2 / c.tx(), d.y2 / c.ty());
      c.Pen(painter, d.colour, false);
      if (c.batched_)
        c.lines_.push_back(line);
      else
        painter.drawLine(line);
    }
    void operator()(const platform::DrawRectangle& d) {
      const QRectF rect =
          QRectF(QPointF(d.x1 / c.tx(), d.y1 / c.ty()), QPointF(d.x2 / c.tx(), d.y2 / c.ty()))
              .normalized();
      c.Pen(painter, d.colour, true);
      if (c.batched_)
        c.rects_.push_back(rect);
      else
        painter.drawRect(rect);
    }
    void operator()(const platform::DrawPenWidth& d) { c.width_ = std::max(1, d.pixels); }
    void operator()(const platform::DrawLineStyle& d) { c.style_ = d.style; }
    void operator()(const platform::DrawTextPosition& d) {
      c.x_ = d.x;
      c.y_ = d.y;
    }
    void operator()(const platform::DrawText& d) {
      c.Batch(painter);
      c.pen_.reset();
      if (c.font_ != d.font) {
        c.qfont_ = QFont(QString::fromStdString(d.font.name));
        c.qfont_.setPointSizeF(d.font.points);
        c.qfont_.setBold(d.font.bold);
        c.metrics_.emplace(c.qfont_);
        c.font_ = d.font;
        c.texts_.clear();
      }
      painter.setFont(c.qfont_);
      painter.setPen(qt::ToQColor(d.colour));
      const QPointF at(c.x_ / c.tx(), c.y_ / c.ty());
      const QString text = QString::fromStdString(d.text);
      if (c.batched_) {
        auto found = c.texts_.find(text);
        if (found == c.texts_.end()) {
          QStaticText stat(text);
          stat.setTextFormat(Qt::PlainText);
          stat.prepare(QTransform(), c.qfont_);
          found = c.texts_.insert(text, stat);
        }
        painter.drawStaticText(at, *found);
      } else {
        painter.drawText(QPointF(at.x(), at.y() + c.metrics_->ascent()), text);
      }
      c.y_ += c.metrics_->height() * c.ty();
    }
    void operator()(const auto&) {}
  };
  double tx() const { return screen_.TwipsPerPixelX(); }
  double ty() const { return screen_.TwipsPerPixelY(); }
  // The pen for a line or an outline: a change of pen or of shape ends the batch so far.
  void Pen(QPainter& painter, platform::Colour colour, bool rect) {
    const Key key{colour, width_, style_};
    if (pen_ == key && (rect ? lines_.empty() : rects_.empty())) return;
    Batch(painter);
    if (pen_ == key) return;
    QPen pen(qt::ToQColor(colour));
    pen.setWidth(width_);
    pen.setStyle(style_ == platform::LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    pen_ = key;
  }
  void Batch(QPainter& painter) {
    if (!lines_.empty()) painter.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    if (!rects_.empty()) painter.drawRects(rects_.data(), static_cast<int>(rects_.size()));
    lines_.clear();
    rects_.clear();
  }
  struct Key {
    platform::Colour colour;
    int width;
    platform::LineStyle style;
    bool operator==(const Key&) const = default;
  };

  const platform::Screen& screen_;
  bool batched_;
  QImage image_;
  int width_ = 1;
  platform::LineStyle style_ = platform::LineStyle::Solid;
  std::optional<Key> pen_;
  std::vector<QLineF> lines_;
  std::vector<QRectF> rects_;
  double x_ = 0, y_ = 0;
  std::optional<platform::Font> font_;
  QFont qfont_;
  std::optional<QFontMetricsF> metrics_;
  QHash<QString, QStaticText> texts_;
};
#endif

// Chains of a few dozen ducts wandering between nearby grid points, of all three kinds.
project::Project LargestProject() {
  project::Project project;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> column(0, project::GridColumns);
  std::uniform_int_distribution<int> row(0, project::GridRows);
  std::uniform_int_distribution<int> step(-3, 3);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<int> chainEnds(0, 29);
  const float colours[] = {project::RigidColour, project::FlexibleColour,
                           project::ConnectionColour};
  int x = column(random), y = row(random);
  while (project.DuctCount() < project::kMaxDucts) {
    if (chainEnds(random) == 0) {
      x = column(random);
      y = row(random);
    }
    const int nextX = std::clamp(x + step(random), 0, project::GridColumns);
    const int nextY = std::clamp(y + step(random), 0, project::GridRows);
    (void)project.AppendDuct(colours[kind(random)], x / 40.0, y / 30.0, nextX / 40.0, nextY / 30.0);
    x = nextX;
    y = nextY;
  }
  return project;
}

// After each redraw, shown is called to have the picture on screen as a repaint would find it.
template <class Shown>
void RedrawLargestProject(benchmark::State& state, platform::Canvas& picture,
                          solver::ProjectSolverView& view, Shown shown) {
  project::Project project = LargestProject();
  FakeScreen screen{1280, 800};
  FakeSound sound;
  MemoryDuctParametersView boxes;
  solver::DuctParametersPresenter parameters(project, boxes, screen);
  solver::GridPresenter editor(project, picture, view, screen, sound, parameters);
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
  qt::CanvasWidget picture(screen);
  auto resize = [&](double width, double height) {
    picture.resize(qt::ToPixelsX(screen, width), qt::ToPixelsY(screen, height));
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

// The same on QPainter alone: range(0) labels as above, range(1) 1 batched, 0 call by call.
void BM_RedrawGridPainter(benchmark::State& state) {
  FakeScreen screen{1280, 800};
  PainterCanvas picture(screen, state.range(1) != 0);
  auto resize = [&](double width, double height) { picture.SetSize(width, height); };
  BenchView<decltype(resize)> view(resize, state.range(0) != 0);
  resize(screen.WidthTwips() - 200, screen.HeightTwips() - 1050);
  RedrawLargestProject(state, picture, view,
                       [&picture] { benchmark::DoNotOptimize(picture.Image()); });
  // How far its picture is from the screen's.
  project::Project project = LargestProject();
  FakeSound sound;
  MemoryDuctParametersView boxes;
  solver::DuctParametersPresenter parameters(project, boxes, screen);
  qt::CanvasWidget widget(screen);
  PainterCanvas fresh(screen, state.range(1) != 0);
  // The widget takes whole pixels, and the list its twips: sized to the twips asked for, the
  // list would place every duct a little apart from the widget's and draw another picture.
  auto fit = [&](double width, double height) {
    widget.resize(qt::ToPixelsX(screen, width), qt::ToPixelsY(screen, height));
    fresh.SetSize(widget.WidthTwips(), widget.HeightTwips());
  };
  BenchView<decltype(fit)> same(fit, state.range(0) != 0);
  fit(screen.WidthTwips() - 200, screen.HeightTwips() - 1050);
  solver::GridPresenter onScreen(project, widget, same, screen, sound, parameters);
  solver::GridPresenter onPainter(project, fresh, same, screen, sound, parameters);
  onScreen.RedrawGrid();
  onPainter.RedrawGrid();
  const QImage& a = widget.Image();
  const QImage& b = fresh.Image();
  int differing = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      differing += a.pixel(x, y) != b.pixel(x, y);
  state.counters["differing"] = differing;
}
BENCHMARK(BM_RedrawGridPainter)
    ->ArgNames({"labels", "batched"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

#ifdef VENTARO_BENCH_QT
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
#endif
