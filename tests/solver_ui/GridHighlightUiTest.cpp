// The highlight on the real grid picture, offscreen: wherever it moves from, by the Duct
// Parameters scroll bar or by a running solve, the picture is the one a full redraw with the
// new duct highlighted gives, to the pixel, and only the old and the new duct are painted again.
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "qt/CanvasWidget.h"
#include "qt/DialogReporter.h"
#include "solver/DuctParametersDialog.h"
#include "solver/ProjectSolverWindow.h"
#include "support/DifferingPixels.h"
#include "support/FakePlatform.h"
#include "support/FindControl.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

namespace {

// Gathers the regions the picture is asked to paint.
class PaintRegions : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

class GridHighlightUiTest : public QObject {
  Q_OBJECT

 private:
  project::Project project;
  settings::Settings settings;
  pressure::PathState path;
  ScriptedDialogs dialogs;
  qt::DialogReporter reporter{dialogs};
  FakeSound sound;
  FakeScreen screen{1280, 800};
  solver::NullSolverHost host;
  std::unique_ptr<solver::ProjectSolverWindow> window;

  solver::GridPresenter& Grid() { return window->Logic().Grid(); }
  qt::CanvasWidget& Picture() { return window->Picture(); }
  // The picture as a full redraw with duct n highlighted leaves it.
  QImage RedrawnWith(std::int16_t n) {
    Grid().RedrawGrid();
    Grid().MarkDuct(n);
    return Picture().Image().copy();
  }

 private slots:
  void init() {
    project = project::Project{};
    window = std::make_unique<solver::ProjectSolverWindow>(project, settings, path, dialogs,
                                                           reporter, sound, screen, host);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Crossing and touching ducts of every kind, so that an old highlight's pixels lie under
    // other ducts, their end marks, labels and the grid lines.
    const float kinds[] = {project::RigidColour, project::FlexibleColour,
                           project::ConnectionColour};
    for (int i = 0; i < 12; ++i)
      QVERIFY(project.AppendDuct(kinds[i % 3], (4 + i) / 40.0, (3 + (i % 4)) / 30.0,
                                 (12 - i % 5) / 40.0, (9 + i % 3) / 30.0));
    Grid().RedrawGrid();
  }
  void cleanup() { window.reset(); }

  // A solve moves the highlight by marking: the old duct's green must go, with no thin green
  // edge left along its sides.
  void theMovedHighlightIsTheRedrawnOne_data() {
    QTest::addColumn<bool>("solving");
    QTest::newRow("by the scroll bar") << false;
    QTest::newRow("by a solve") << true;
  }
  void theMovedHighlightIsTheRedrawnOne() {
    QFETCH(bool, solving);
    const std::int16_t steps[] = {1, 2, 5, 4, 12, 3, 3, 7};
    for (std::size_t i = 1; i < std::size(steps); ++i) {
      const QImage expected = RedrawnWith(steps[i]);
      Grid().RedrawGrid();
      Grid().HighlightDuct(steps[i - 1]);
      if (solving)
        Grid().MarkDuct(steps[i]);
      else
        Grid().HighlightDuct(steps[i]);
      QCOMPARE(DifferingPixels(Picture().Image(), expected), 0);
    }
  }

  // One step of the scroll bar paints the picture again only around the old and the new duct.
  void aStepOfTheScrollBarRepaintsOnlyTheTwoDucts() {
    project = project::Project{};
    QVERIFY(project.AppendDuct(project::RigidColour, 0.1, 0.1, 0.2, 0.1));
    QVERIFY(project.AppendDuct(project::RigidColour, 0.2, 0.1, 0.2, 0.2));
    QVERIFY(project.AppendDuct(project::RigidColour, 0.6, 0.6, 0.9, 0.9));
    FindControl<QToolButton>(window.get(), "chkParam")->click();  // duct 1 highlighted
    QApplication::processEvents();
    PaintRegions spy;
    Picture().installEventFilter(&spy);
    FindControl<QScrollBar>(&window->Parameters(), "scrDuctNo")->setValue(2);
    QTRY_VERIFY(!spy.painted.isEmpty());
    const double w = Picture().width(), h = Picture().height();
    // Ducts 1 and 2 with their end marks, labels and a margin; duct 3 lies far outside.
    const QRect twoDucts(static_cast<int>(0.1 * w) - 20, static_cast<int>(0.1 * h) - 20,
                         static_cast<int>(0.1 * w) + 80, static_cast<int>(0.1 * h) + 60);
    QVERIFY2(twoDucts.contains(spy.painted.boundingRect()),
             qPrintable(QString("painted %1,%2 %3x%4 of %5x%6")
                            .arg(spy.painted.boundingRect().x())
                            .arg(spy.painted.boundingRect().y())
                            .arg(spy.painted.boundingRect().width())
                            .arg(spy.painted.boundingRect().height())
                            .arg(w)
                            .arg(h)));
    QCOMPARE(DifferingPixels(Picture().Image(), RedrawnWith(2)), 0);
  }
};

QTEST_MAIN(GridHighlightUiTest)
#include "GridHighlightUiTest.moc"
