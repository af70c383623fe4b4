// The pointer tool and Delete in the Project Solver window, as the program opens it: a click
// selects the duct under it, green on the grid and shown in the Duct Parameters dialog; Escape or
// a duct kind goes back to drawing; Delete removes the selected duct and the later ones move down.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <vector>

#include "solver/DuctParametersDialog.h"
#include "support/DifferingPixels.h"
#include "support/SolverWindowFixture.h"

using namespace ventaro;

class SelectDeleteUiTest : public QObject, private SolverWindowFixture<> {
  Q_OBJECT

 private:
  // Ducts along row 5 from column 2, four columns each, with every input filled and flows 100,
  // 200, ... telling them apart.
  void DrawRigidRun(int ducts) {
    for (int i = 0; i <= ducts; ++i) ClickPoint(2 + 4 * i, 5);
    for (int k = 1; k <= ducts; ++k) {
      auto& d = Model().Ducts[static_cast<size_t>(k)];
      d.Flow = 100.0 * k;
      d.Height = 300;
      d.Length = 5000;
      d.Velocity = 5;
      d.LossPerMetre = 0.8;
    }
  }
  // A click with the pointer tool near duct k of the run: a little off its line, between its end
  // marks and its label.
  void ClickDuct(int k, Qt::MouseButton button = Qt::LeftButton) {
    ClickGrid((2 + 4 * (k - 1) + 1) * W() / 40, 5 * H() / 30 + 60, button);
  }
  static bool Green(QRgb pixel) {
    return qRed(pixel) == 0 && qGreen(pixel) == 255 && qBlue(pixel) == 0;
  }
  // Whether the picture shows duct k of the run green, a quarter of the way along it.
  bool GreenDuct(int k) {
    const double x = (2 + 4 * (k - 1) + 1) * W() / 40 / 15;
    const double y = 5 * H() / 30 / 15;
    return Green(Solver()->Picture().Image().pixel(static_cast<int>(x), static_cast<int>(y)));
  }
  int GreenPixels() {
    const QImage& image = Solver()->Picture().Image();
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) green += Green(image.pixel(x, y));
    return green;
  }
  std::int16_t Selected() { return Solver()->Logic().Grid().Selected(); }
  QScrollBar* DuctScroll() { return FindControl<QScrollBar>(&Solver()->Parameters(), "scrDuctNo"); }
  QString DuctLabel() { return FindControl<QLabel>(&Solver()->Parameters(), "lblDuctNo")->text(); }
  QString Box(int i) {
    return FindControl<QLineEdit>(&Solver()->Parameters(),
                                  qPrintable(QString("txtParam(%1)").arg(i)))
        ->text();
  }
  void Key(Qt::Key key) { QTest::keyClick(&Solver()->Picture(), key); }
  void Solve() {
    dialogs.files = {PathOf("Office.vpj")};
    Press("cmdPip");
    QVERIFY(Model().ProjectSolved);
  }

 private slots:
  void init() { QVERIFY(OpenSolver()); }
  void cleanup() { CloseProgram(); }

  void thePointerToolSitsAtTheEndOfTheToolbar() {
    auto* tool = Find<QToolButton>("optSelect");
    QCOMPARE(tool->toolTip(), QString("Select Duct"));
    QCOMPARE(tool->x(), 11985 / 15);
    QCOMPARE(tool->width(), Find<QToolButton>("chkParam")->width());  // 400 twips
    QVERIFY(tool->isCheckable());
    QVERIFY(!tool->isChecked());
    QVERIFY(!tool->icon().isNull());
    QCOMPARE(tool->nextInFocusChain(), Find<QWidget>("cmdClose"));
  }

  void aClickSelectsTheDuctUnderItAndShowsItInTheDialog() {
    DrawRigidRun(3);
    Press("optSelect");
    QVERIFY(Find<QToolButton>("optSelect")->isChecked());
    QVERIFY(!Find<QToolButton>("optDuct(0)")->isChecked());
    QVERIFY(!Solver()->Parameters().isVisible());

    ClickDuct(2);
    QCOMPARE(Model().DuctCount(), std::int16_t(3));  // nothing drawn
    QVERIFY(!Model().ChainOpen);
    QCOMPARE(Selected(), std::int16_t(2));
    QVERIFY(!GreenDuct(1) && GreenDuct(2) && !GreenDuct(3));
    QVERIFY(Solver()->Parameters().isVisible());
    QVERIFY(Find<QToolButton>("chkParam")->isChecked());
    QCOMPARE(DuctScroll()->value(), 2);
    QCOMPARE(DuctLabel(), QString("R2"));
    QCOMPARE(Box(1), QString("200"));

    // Another duct moves the selection; a right click does nothing.
    ClickDuct(3);
    QCOMPARE(Selected(), std::int16_t(3));
    QVERIFY(!GreenDuct(2) && GreenDuct(3));
    ClickDuct(1, Qt::RightButton);
    QCOMPARE(Selected(), std::int16_t(3));
    QVERIFY(GreenDuct(3));
    QCOMPARE(DuctLabel(), QString("R3"));

    // Empty grid: nothing selected, the network without a highlight.
    ClickPoint(20, 20);
    QCOMPARE(Selected(), std::int16_t(0));
    QCOMPARE(GreenPixels(), 0);
    QCOMPARE(Model().DuctCount(), std::int16_t(3));
    QCOMPARE(sound.beeps, 0);
  }

  void escapeOrADuctKindGoesBackToDrawing_data() {
    QTest::addColumn<QString>("back");
    QTest::addColumn<float>("kind");
    QTest::newRow("Escape") << QString() << project::FlexibleColour;
    QTest::newRow("a duct kind") << QString("optDuct(2)") << project::ConnectionColour;
  }
  void escapeOrADuctKindGoesBackToDrawing() {
    QFETCH(QString, back);
    QFETCH(float, kind);
    Press("optDuct(1)");
    DrawRigidRun(2);
    Press("optSelect");
    ClickDuct(1);
    QCOMPARE(Selected(), std::int16_t(1));
    if (back.isEmpty())
      Key(Qt::Key_Escape);
    else
      Press(qPrintable(back));
    QVERIFY(!Find<QToolButton>("optSelect")->isChecked());
    QVERIFY(Find<QToolButton>(back.isEmpty() ? "optDuct(1)" : "optDuct(2)")->isChecked());
    QCOMPARE(Selected(), std::int16_t(0));
    QCOMPARE(GreenPixels(), 0);
    // The next click starts a chain and the one after draws.
    ClickPoint(20, 20);
    QCOMPARE(Model().DuctCount(), std::int16_t(2));
    ClickPoint(24, 20);
    QCOMPARE(Model().DuctCount(), std::int16_t(3));
    QCOMPARE(Model().Ducts[3].Colour, kind);
  }

  // Solved, the pointer still selects, since that changes no record; Delete only beeps. With
  // the plot shown, Escape brings back the network first and leaves the pointer tool after.
  void solvedThePointerSelectsAndDeleteBeeps() {
    DrawRigidRun(2);
    Solve();
    Press("optSelect");
    ClickDuct(2);
    QCOMPARE(sound.beeps, 0);
    QCOMPARE(Selected(), std::int16_t(2));
    QCOMPARE(DuctLabel(), QString("R2"));
    QVERIFY(Box(1) == QString("200") && Find<QLineEdit>("txtParam(1)")->isReadOnly());
    const auto before = Model().Ducts;
    Key(Qt::Key_Delete);
    QCOMPARE(sound.beeps, 1);
    QVERIFY(Model().Ducts == before);

    dialogs.inputs = {"1"};
    dialogs.answers = {platform::Answer::Yes};
    Press("cmdCalcPressure");
    QVERIFY(Model().PlotShown);
    Key(Qt::Key_Escape);
    QVERIFY(!Model().PlotShown);
    QVERIFY(Find<QToolButton>("optSelect")->isChecked());
    Key(Qt::Key_Escape);
    QVERIFY(!Find<QToolButton>("optSelect")->isChecked());
    QVERIFY(Find<QToolButton>("optDuct(0)")->isChecked());
  }

  void deleteRemovesTheSelectedDuctAndRenumbersTheLaterOnes() {
    DrawRigidRun(5);
    Model().HoldsResults = true;  // as a solved copy opened would have it
    std::vector<project::DuctRecord> expected = Model().Ducts;
    expected.erase(expected.begin() + 3);
    Press("optSelect");
    ClickDuct(3);
    // The former duct 4's label, at its midpoint.
    const QRect label(static_cast<int>(16 * W() / 40 / 15), static_cast<int>(5 * H() / 30 / 15), 20,
                      12);
    const QImage labelBefore = Solver()->Picture().Image().copy(label);

    Key(Qt::Key_Delete);
    QCOMPARE(sound.beeps, 0);
    QCOMPARE(Model().DuctCount(), std::int16_t(4));
    QVERIFY(Model().Ducts == expected);
    QVERIFY(!Model().HoldsResults);
    QCOMPARE(Selected(), std::int16_t(0));
    QCOMPARE(GreenPixels(), 0);
    // The dialog shows the duct now numbered 3, the former 4, and goes no further than 4.
    QCOMPARE(DuctScroll()->maximum(), 4);
    QCOMPARE(DuctScroll()->value(), 3);
    QCOMPARE(DuctLabel(), QString("R3"));
    QCOMPARE(Box(1), QString("400"));
    // The picture is the network redrawn, where the former duct 4 is labelled anew.
    const QImage after = Solver()->Picture().Image().copy();
    QVERIFY(after.copy(label) != labelBefore);
    Solver()->Logic().Grid().RedrawGrid();
    QCOMPARE(DifferingPixels(Solver()->Picture().Image(), after), 0);
    // Nothing is selected any more.
    Key(Qt::Key_Delete);
    QCOMPARE(sound.beeps, 1);
    QCOMPARE(Model().DuctCount(), std::int16_t(4));
    // The last duct, drawn fifth and now numbered 4, then goes.
    ClickDuct(5);
    QCOMPARE(DuctLabel(), QString("R4"));
    Key(Qt::Key_Delete);
    QCOMPARE(Model().DuctCount(), std::int16_t(3));
    QCOMPARE(DuctScroll()->maximum(), 3);
    QCOMPARE(DuctLabel(), QString("R3"));
    QCOMPARE(Box(1), QString("400"));
  }

  void deletingTheOnlyDuctLeavesAnEmptyProject() {
    DrawRigidRun(1);
    Press("optSelect");
    ClickDuct(1);
    Key(Qt::Key_Delete);
    QCOMPARE(Model().DuctCount(), std::int16_t(0));
    QCOMPARE(DuctScroll()->maximum(), 1);
    QCOMPARE(DuctLabel(), QString("1"));
    QCOMPARE(Box(1), QString("0"));
    QCOMPARE(sound.beeps, 0);
    // Drawing starts again on the empty grid.
    Key(Qt::Key_Escape);
    ClickPoint(4, 4);
    ClickPoint(8, 4);
    QCOMPARE(Model().DuctCount(), std::int16_t(1));
  }

  void deleteWithNothingSelectedBeeps() {
    DrawRigidRun(2);
    Key(Qt::Key_Delete);  // drawing: no selection
    QCOMPARE(sound.beeps, 1);
    Press("optSelect");
    Key(Qt::Key_Delete);
    QCOMPARE(sound.beeps, 2);
    ClickDuct(1);
    ClickPoint(20, 20);  // empty grid
    Key(Qt::Key_Delete);
    QCOMPARE(sound.beeps, 3);
    QCOMPARE(Model().DuctCount(), std::int16_t(2));
  }
};

QTEST_MAIN(SelectDeleteUiTest)
#include "SelectDeleteUiTest.moc"
