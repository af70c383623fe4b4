// Undo and redo in the Project Solver window as the program opens it: the keys and the tool
// buttons with the edit's name, each kind of edit, a solve stepped past, the title with its
// change mark, and the questions that come only when the project is changed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "project/ProjectChange.h"
#include "project/ProjectEdits.h"
#include "project/ProjectFile.h"
#include "solver/DuctParametersDialog.h"
#include "solver/EditHistory.h"
#include "solver/ProjectSolverWindow.h"
#include "solver/UndoStackHistory.h"
#include "support/SolverWindowFixture.h"

using namespace ventaro;

class HistoryUiTest : public QObject, public SolverWindowFixture<> {
  Q_OBJECT

  static QString Title(const char* name) {
    return QString::fromUtf8(name) + QString::fromUtf8(" \u2014 Ventaro");
  }
  QToolButton* UndoButton() { return Find<QToolButton>("cmdUndo"); }
  QToolButton* RedoButton() { return Find<QToolButton>("cmdRedo"); }
  // A chain along row 5 from column 2, one duct per step of four columns, closed after it.
  void DrawRun(int ducts) {
    for (int i = 0; i <= ducts; ++i) ClickPoint(2 + 4 * i, 5);
    ClickPoint(30, 25, Qt::RightButton);
  }
  QLineEdit* Box(int i) {
    return FindControl<QLineEdit>(&Solver()->Parameters(),
                                  qPrintable(QString("txtParam(%1)").arg(i)));
  }
  // The dialog shown on duct n, text typed into box i and Enter pressed.
  void Type(int n, int i, const char* text) {
    if (!Find<QToolButton>("chkParam")->isChecked()) Press("chkParam");
    Solver()->Parameters().Logic().SetScroll(n);
    Solver()->Parameters().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Solver()->Parameters()));
    Box(i)->setFocus(Qt::OtherFocusReason);
    Box(i)->selectAll();
    QTest::keyClicks(Box(i), text);
    QTest::keyClick(Box(i), Qt::Key_Return);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    Solver()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Solver()));
    QTest::keyClick(Solver(), static_cast<Qt::Key>(key), modifiers);
  }
  void Save() {
    dialogs.files = {PathOf("Office.vpj")};
    Press("cmdSaveVpj");
  }
  size_t Asked(const std::string& prompt) {
    size_t n = 0;
    for (const auto& shown : dialogs.shown) n += shown.prompt == prompt ? 1 : 0;
    return n;
  }

 private slots:
  void init() {
    if (QTest::currentTestFunction() != QString("theToolkitsStackAndTheListInMemoryAgree"))
      QVERIFY(OpenSolver());
  }
  void cleanup() {
    if (program) CloseProgram();
  }

  // The window keeps its history on the toolkit's undo stack, a window without one in a list:
  // pushing, undoing, redoing and the clean point come out the same.
  void theToolkitsStackAndTheListInMemoryAgree_data() {
    QTest::addColumn<bool>("toolkit");
    QTest::newRow("undo stack") << true;
    QTest::newRow("list") << false;
  }
  void theToolkitsStackAndTheListInMemoryAgree() {
    QFETCH(bool, toolkit);
    std::unique_ptr<solver::EditHistory> history;
    if (toolkit) {
      history = std::make_unique<solver::UndoStackHistory>();
    } else {
      history = std::make_unique<solver::EditList>();
    }
    project::Project p;
    auto draw = [&] {
      auto change = p.Begin(project::DrawDuctName(p, project::RigidColour));
      QVERIFY(p.AppendDuct(project::RigidColour, 0, 0, 0.5, 0.5));
      history->Push(change.Commit());
    };
    QVERIFY(history->IsClean());
    draw();
    QCOMPARE(p.DuctCount(), std::int16_t(1));  // taking the edit did not draw it again
    QVERIFY(!history->IsClean());
    history->MarkClean();
    draw();
    QVERIFY(!history->IsClean());
    QCOMPARE(history->UndoName(), std::string("Draw Duct R2"));
    history->Undo(p);
    QCOMPARE(p.DuctCount(), std::int16_t(1));
    QVERIFY(history->IsClean());
    QCOMPARE(history->UndoName(), std::string("Draw Duct R1"));
    QCOMPARE(history->RedoName(), std::string("Draw Duct R2"));
    history->Redo(p);
    QCOMPARE(p.DuctCount(), std::int16_t(2));
    QVERIFY(!history->CanRedo());
    history->Undo(p);
    history->Undo(p);
    QCOMPARE(p.DuctCount(), std::int16_t(0));
    QVERIFY(!history->CanUndo());
    QCOMPARE(history->UndoName(), std::string());
    // A new edit drops the ones undone, and the clean point among them.
    draw();
    QVERIFY(!history->CanRedo());
    history->Undo(p);
    QVERIFY(!history->IsClean());
    history->Clear();
    QVERIFY(history->IsClean());
    QVERIFY(!history->CanUndo());
    QVERIFY(!history->CanRedo());
  }

  void theButtonsFollowEditAgainDisabledUntilThereIsAnEdit() {
    const char* names[] = {"cmdUndo", "cmdRedo"};
    const int lefts[] = {11025, 11445};
    for (int i = 0; i < 2; ++i) {
      auto* button = Find<QToolButton>(names[i]);
      QCOMPARE(button->x(), lefts[i] / 15);
      QCOMPARE(button->width(), Find<QToolButton>("cmdEditAgain")->width());  // 400 twips
      QVERIFY(!button->icon().isNull());
      QVERIFY(!button->isEnabled());
    }
    QCOMPARE(UndoButton()->toolTip(), QString("Undo"));
    QCOMPARE(RedoButton()->toolTip(), QString("Redo"));
    QCOMPARE(Solver()->windowTitle(), Title("Untitled"));
  }

  void drawingIsUndoneByTheKeysAndTheButtonsWithItsName() {
    DrawRun(2);
    QVERIFY(UndoButton()->isEnabled());
    QCOMPARE(UndoButton()->toolTip(), QString("Undo Draw Duct R2"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Model().DuctCount(), std::int16_t(1));
    QCOMPARE(RedoButton()->toolTip(), QString("Redo Draw Duct R2"));
    QVERIFY(RedoButton()->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Model().DuctCount(), std::int16_t(2));
    Press("cmdUndo");
    Press("cmdUndo");
    QCOMPARE(Model().DuctCount(), std::int16_t(0));
    QVERIFY(!UndoButton()->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Model().DuctCount(), std::int16_t(1));
    Press("cmdRedo");
    QCOMPARE(Model().DuctCount(), std::int16_t(2));
    QCOMPARE(sound.beeps, 0);
    // Nothing left to redo: the key beeps.
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sound.beeps, 1);
    // After an undo the chain is closed: the next click only marks a point.
    Press("cmdUndo");
    ClickPoint(20, 20);
    QCOMPARE(Model().DuctCount(), std::int16_t(1));
  }

  void removingTheLastDuctIsUndone() {
    DrawRun(3);
    const std::vector<project::DuctRecord> drawn = Model().Ducts;
    Press("cmdLessDuct");
    QCOMPARE(UndoButton()->toolTip(), QString("Undo Remove Duct R3"));
    Press("cmdUndo");
    QVERIFY(Model().Ducts == drawn);
    QCOMPARE(Solver()->Parameters().findChild<QScrollBar*>("scrDuctNo")->maximum(), 3);
  }

  void aParameterAndItsFollowOnCopiesAreOneStepAndTheDialogFollows() {
    DrawRun(3);
    Type(1, 1, "100");
    for (int k = 1; k <= 3; ++k) QCOMPARE(Model().Ducts[static_cast<size_t>(k)].Flow, 100.0);
    QCOMPARE(UndoButton()->toolTip(), QString("Undo Set Flow of R1 and 2 later ducts"));
    Press("cmdUndo");
    for (int k = 1; k <= 3; ++k) QCOMPARE(Model().Ducts[static_cast<size_t>(k)].Flow, 0.0);
    QCOMPARE(Box(1)->text(), QString("0"));
    Press("cmdRedo");
    QCOMPARE(Box(1)->text(), QString("100"));
    // Undoing the drawing of the duct the dialog shows moves it to the last duct left.
    Solver()->Parameters().Logic().SetScroll(3);
    Press("cmdUndo");  // the flow
    Press("cmdUndo");  // duct R3
    QCOMPARE(Model().DuctCount(), std::int16_t(2));
    QCOMPARE(FindControl<QLabel>(&Solver()->Parameters(), "lblDuctNo")->text(), QString("R2"));
    Press("cmdRedo");
    QCOMPARE(Solver()->Parameters().findChild<QScrollBar*>("scrDuctNo")->maximum(), 3);
  }

  void ctrlZInABoxIsTheBoxsOwnUndo() {
    DrawRun(1);
    Type(1, 4, "2500");
    QCOMPARE(Model().Ducts[1].Length, 2500.0);
    Box(4)->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(Box(4), "9");
    QCOMPARE(Box(4)->text(), QString("9"));
    QTest::keyClick(Box(4), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Box(4)->text(), QString("2500"));
    QCOMPARE(Model().Ducts[1].Length, 2500.0);
    QCOMPARE(Model().DuctCount(), std::int16_t(1));
  }

  void sumFlowsIsUndone() {
    DrawRun(2);
    Find<QToolButton>("chkParam")->click();
    Solver()->Parameters().findChild<QCheckBox*>("chkFollowOn")->setChecked(false);
    Type(2, 1, "100");
    dialogs.answers = {platform::Answer::Yes};
    Press("cmdSumFlows");
    QCOMPARE(Model().Ducts[1].Flow, 100.0);
    QCOMPARE(UndoButton()->toolTip(), QString("Undo Sum Flows"));
    Press("cmdUndo");
    QCOMPARE(Model().Ducts[1].Flow, 0.0);
  }

  void undoingPastASolveGoesBackToEditingWithTheTypedValues() {
    DrawRun(2);
    Type(1, 1, "500");
    Type(1, 3, "300");
    Type(1, 4, "5000");
    Type(1, 5, "5");
    Type(1, 6, "0.8");
    dialogs.files = {PathOf("Office.vpj")};
    Press("cmdPip");
    QVERIFY(Model().ProjectSolved);
    QCOMPARE(Solver()->windowTitle(), Title("Office.vpj"));
    QVERIFY(Box(1)->isReadOnly());
    Press("cmdUndo");
    QVERIFY(!Model().ProjectSolved);
    QCOMPARE(Model().Ducts[1].Width, 0.0);
    QCOMPARE(Model().Ducts[1].Velocity, 5.0);
    QCOMPARE(Model().Ducts[2].LossPerMetre, 0.0);
    QVERIFY(!Box(1)->isReadOnly());
    QCOMPARE(Solver()->windowTitle(), Title("Office.vpj*"));
  }

  void clearModelWhileSolvedIsUndoneToTheInputs() {
    DrawRun(1);
    Type(1, 1, "500");
    Type(1, 3, "300");
    Type(1, 4, "5000");
    Type(1, 5, "5");
    Type(1, 6, "0.8");
    const std::vector<project::DuctRecord> typed = Model().Ducts;
    dialogs.files = {PathOf("Office.vpj")};
    Press("cmdPip");
    QVERIFY(Model().ProjectSolved);
    Press("cmdClearGrid");
    QCOMPARE(Model().DuctCount(), std::int16_t(0));
    QCOMPARE(UndoButton()->toolTip(), QString("Undo Clear Model"));
    Press("cmdUndo");
    QVERIFY(Model().Ducts == typed);
    QVERIFY(!Model().ProjectSolved);
    QCOMPARE(Solver()->windowTitle(), Title("Office.vpj"));
    QVERIFY(!Box(1)->isReadOnly());
  }

  void theTitleMarksChangesThroughSaveEditAndUndo() {
    DrawRun(1);
    QCOMPARE(Solver()->windowTitle(), Title("Untitled*"));
    Save();
    QCOMPARE(Solver()->windowTitle(), Title("Office.vpj"));
    DrawRun(1);
    QCOMPARE(Solver()->windowTitle(), Title("Office.vpj*"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Solver()->windowTitle(), Title("Office.vpj"));
    Press("cmdClearGrid");
    QCOMPARE(Solver()->windowTitle(), Title("Untitled"));
  }

  void openClearAndCloseAskOnlyWhenChanged() {
    DrawRun(1);
    Save();
    // As saved: none of them asks.
    dialogs.files = {PathOf("Office.vpj")};
    Press("cmdLoadVpj");
    QCOMPARE(Model().ProjectTitle, std::string("Office.vpj"));
    QVERIFY(!UndoButton()->isEnabled());
    QCOMPARE(Asked("Clear Existing Project?"), size_t(0));

    DrawRun(1);
    dialogs.answers = {platform::Answer::No};
    dialogs.files = {PathOf("Office.vpj")};
    Press("cmdLoadVpj");
    QCOMPARE(Asked("Clear Existing Project?"), size_t(1));
    QCOMPARE(Model().DuctCount(), std::int16_t(2));
    dialogs.answers = {platform::Answer::No};
    Press("cmdClearGrid");
    QCOMPARE(Asked("Clear Existing Project?"), size_t(2));
    QCOMPARE(Model().DuctCount(), std::int16_t(2));

    Press("cmdUndo");  // back to the file as opened
    Press("cmdClose");
    QCOMPARE(Asked("Do you wish to save the current project?"), size_t(0));
    QTRY_VERIFY(!Solver());
  }
};

QTEST_MAIN(HistoryUiTest)
#include "HistoryUiTest.moc"
