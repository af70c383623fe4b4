// The network picture on the screen's canvas is the one QPainter draws for the same calls, to
// the pixel: random networks of one duct up to the largest project, with labels and without,
// at 96 DPI and others, after a full redraw and after each highlight that puts back the kept
// picture and draws over it.
#include <QRandomGenerator>
#include <QtTest>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/DrawList.h"
#include "qt/CanvasWidget.h"
#include "qt/Twips.h"
#include "solver/DuctParametersPresenter.h"
#include "solver/GridPresenter.h"
#include "support/DifferingPixels.h"
#include "support/FakePlatform.h"
#include "support/MemoryDuctParametersView.h"
#include "support/PainterPicture.h"
#include "support/ScaledScreen.h"

using namespace ventaro;

namespace {

// A network as users draw it and files hold it: chains of ducts of the three kinds between
// nearby grid points, and now and then a duct between any two points, some beyond the picture's
// sides, in any colour a record may hold.
project::Project RandomNetwork(int ducts, QRandomGenerator& random) {
  project::Project project;
  const float kinds[] = {project::RigidColour, project::FlexibleColour, project::ConnectionColour};
  int column = random.bounded(project::GridColumns + 1),
      row = random.bounded(project::GridRows + 1);
  while (project.DuctCount() < ducts) {
    if (random.bounded(25) == 0) {
      const auto anywhere = [&] { return random.bounded(1.5) - 0.25; };
      const float colour = random.bounded(2) == 0 ? kinds[random.bounded(3)]
                                                  : static_cast<float>(random.bounded(16777216));
      (void)project.AppendDuct(colour, anywhere(), anywhere(), anywhere(), anywhere());
      continue;
    }
    if (random.bounded(30) == 0) {
      column = random.bounded(project::GridColumns + 1);
      row = random.bounded(project::GridRows + 1);
    }
    const int nextColumn = std::clamp(column + random.bounded(-3, 4), 0, project::GridColumns);
    const int nextRow = std::clamp(row + random.bounded(-3, 4), 0, project::GridRows);
    (void)project.AppendDuct(kinds[random.bounded(3)], column / 40.0, row / 30.0, nextColumn / 40.0,
                             nextRow / 30.0);
    column = nextColumn;
    row = nextRow;
  }
  return project;
}

class FixedFan final : public solver::FanPlace {
 public:
  explicit FixedFan(project::FanPoint at) : at_(at) {}
  std::optional<project::FanPoint> FanMark() const override { return at_; }

 private:
  project::FanPoint at_;
};

// The screen's canvas, with every call the grid editor makes on it written down in a draw list
// of the canvas's own size, for QPainter to play afterwards.
class RecordedCanvas final : public platform::Canvas {
 public:
  RecordedCanvas(qt::CanvasWidget& screen, platform::DrawList& list)
      : screen_(screen), list_(list) {}
  bool keptAlike = true;  // the canvas and the list agreed on every RestoreKept

  double WidthTwips() const override { return screen_.WidthTwips(); }
  double HeightTwips() const override { return screen_.HeightTwips(); }
  void Clear(platform::Colour background) override {
    screen_.Clear(background);
    list_.Clear(background);
  }
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    screen_.Line(x1, y1, x2, y2, colour);
    list_.Line(x1, y1, x2, y2, colour);
  }
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    screen_.Rectangle(x1, y1, x2, y2, colour);
    list_.Rectangle(x1, y1, x2, y2, colour);
  }
  void SetPenWidth(int pixels) override {
    screen_.SetPenWidth(pixels);
    list_.SetPenWidth(pixels);
  }
  void SetLineStyle(platform::LineStyle style) override {
    screen_.SetLineStyle(style);
    list_.SetLineStyle(style);
  }
  void SetTextPosition(double x, double y) override {
    screen_.SetTextPosition(x, y);
    list_.SetTextPosition(x, y);
  }
  void PrintText(const std::string& text, const platform::Font& font,
                 platform::Colour colour) override {
    screen_.PrintText(text, font, colour);
    list_.PrintText(text, font, colour);
  }
  void Refresh() override { screen_.Refresh(); }
  void Keep() override {
    screen_.Keep();
    list_.Keep();
  }
  bool RestoreKept() override {
    const bool restored = screen_.RestoreKept();
    keptAlike = keptAlike && restored == list_.RestoreKept();
    return restored;
  }

 private:
  qt::CanvasWidget& screen_;
  platform::DrawList& list_;
};

// The Project Solver window around the picture: sizing the picture sizes the screen's canvas in
// whole pixels, the list to the same twips, and QPainter's image to the same pixels.
class PictureView final : public solver::ProjectSolverView {
 public:
  PictureView(const platform::Screen& screen, qt::CanvasWidget& canvas, platform::DrawList& list,
              bool labels)
      : screen_(screen), canvas_(canvas), list_(list), labels_(labels) {}
  std::optional<PainterPicture> painted;

  void PlaceWindow(double, double, double, double) override {}
  double CloseWidthTwips() const override { return 1000; }
  void SetCloseLeft(double) override {}
  void SetPictureSize(double width, double height) override {
    canvas_.resize(qt::ToPixelsX(screen_, width), qt::ToPixelsY(screen_, height));
    list_.SetSize(canvas_.WidthTwips(), canvas_.HeightTwips());
    if (!painted) painted.emplace(screen_, canvas_.size());
  }
  double PictureTopTwips() const override { return 500; }
  platform::Colour FaceColour() const override { return 0xF0F0F0; }
  bool LabelsChecked() const override { return labels_; }
  bool ParamChecked() const override { return false; }
  void CheckDuctKind(int) override {}
  void SetCalcPressureVisible(bool) override {}

 private:
  const platform::Screen& screen_;
  qt::CanvasWidget& canvas_;
  platform::DrawList& list_;
  bool labels_;
};

}  // namespace

class NetworkPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void theScreenShowsWhatThePainterDraws_data() {
    QTest::addColumn<int>("ducts");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("1 duct, labels") << 1 << true << 96 << 1u;
    QTest::newRow("40 ducts, labels") << 40 << true << 96 << 2u;
    QTest::newRow("40 ducts, no labels, 120 DPI") << 40 << false << 120 << 3u;
    QTest::newRow("900 ducts, labels") << 900 << true << 96 << 4u;
    QTest::newRow("900 ducts, labels, 120 DPI") << 900 << true << 120 << 5u;
    QTest::newRow("900 ducts, no labels, 110 DPI") << 900 << false << 110 << 6u;
    QTest::newRow("3000 ducts, labels, 72 DPI") << 3000 << true << 72 << 7u;
    QTest::newRow("6000 ducts, labels, 120 DPI") << 6000 << true << 120 << 8u;
    QTest::newRow("6000 ducts, no labels, 144 DPI") << 6000 << false << 144 << 9u;
    QTest::newRow("32767 ducts, labels") << 32767 << true << 96 << 10u;
    QTest::newRow("32767 ducts, no labels") << 32767 << false << 96 << 11u;
  }
  void theScreenShowsWhatThePainterDraws() {
    QFETCH(int, ducts);
    QFETCH(bool, labels);
    QFETCH(int, dpi);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    project::Project project = RandomNetwork(ducts, random);
    // A 1280 x 800 screen at 96 DPI; at any other, one of 800 x 800 pixels. Away from 96 and
    // 120 DPI, whole twips fall on every fraction of a pixel.
    const FakeScreen at96{1280, 800};
    const ScaledScreen other(1440.0 / dpi);
    const platform::Screen& screen = dpi == 96 ? static_cast<const platform::Screen&>(at96) : other;
    FakeSound sound;
    MemoryDuctParametersView boxes;
    solver::DuctParametersPresenter parameters(project, boxes, screen);
    qt::CanvasWidget canvas(screen);
    platform::DrawList list;
    list.keeps = true;
    RecordedCanvas picture(canvas, list);
    PictureView view(screen, canvas, list, labels);
    solver::GridPresenter grid(project, picture, view, screen, sound, parameters);
    const FixedFan fan(
        {random.bounded(project::GridColumns + 1), random.bounded(project::GridRows + 1)});
    grid.SetFanPlace(fan);
    // The pixels in which the screen's picture differs from QPainter's for the calls so far.
    const auto differing = [&] {
      view.painted->Play(list);
      list.Forget();
      return DifferingPixels(canvas.Image(), view.painted->Image());
    };
    const auto anyDuct = [&] { return static_cast<std::int16_t>(random.bounded(1, ducts + 1)); };

    grid.RedrawGrid();
    QVERIFY(view.painted);
    QCOMPARE(differing(), 0);
    // Each highlight puts back what the redraw kept where the last one drew, and draws anew.
    for (int i = 0; i < 3; ++i) {
      grid.HighlightDuct(anyDuct());
      QCOMPARE(differing(), 0);
    }
    std::vector<std::int16_t> run;
    for (int i = random.bounded(1, 30); i > 0; --i) run.push_back(anyDuct());
    grid.HighlightDucts(run);
    QCOMPARE(differing(), 0);
    grid.MarkDuct(anyDuct());
    QCOMPARE(differing(), 0);
    QVERIFY(picture.keptAlike);
  }
};

QTEST_MAIN(NetworkPictureTest)
#include "NetworkPictureTest.moc"
