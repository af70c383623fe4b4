// Projects opened from outside the Open dialog, through the program's own wiring: the recent
// projects in the calculator's File menu and on the Open button, across two starts on one
// per-user store; a file given to the program, as the command line gives it; and a file
// dropped on either window.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "app/Program.h"
#include "lite/CalculatorWindow.h"
#include "project/RecentProjects.h"
#include "solver/ProjectFilePresenter.h"
#include "solver/ProjectSolverWindow.h"
#include "solver/RecentProjectsPresenter.h"
#include "support/SolverWindowFixture.h"

using namespace ventaro;

namespace {

QStringList Texts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) texts << action->text();
  return texts;
}

QAction* Item(const QMenu* menu, int index) {
  return menu->actions().value(index);
}

}  // namespace

class RecentProjectsUiTest : public QObject, private SolverWindowFixture<> {
  Q_OBJECT

  // The example project, 15 ducts, copied into the test's folder under name.
  std::string Example(const char* name) {
    std::filesystem::copy_file(EXAMPLES "/Office.vpj", dir / name,
                               std::filesystem::copy_options::overwrite_existing);
    return PathOf(name);
  }
  // The program started again on the same folder and per-user store, as the user's next start.
  void StartAgain() {
    program.reset();
    store = std::make_unique<platform::FileUserStore>(dir / "registry");
    dialogs = ScriptedDialogs{};
    app::ProgramPorts ports{dir,    "Pip.jpv", &dialogs, &screen,   &sound, store.get(),
                            &clock, nullptr,   {},       &workArea, 0};
    program = std::make_unique<app::Program>(std::move(ports));
    program->Start();
  }
  QMenu* CalculatorRecent() { return FindControl<QMenu>(program->Calculator(), "mnuFileRecent"); }
  QMenu* SolverRecent() { return Find<QMenu>("mnuOpenRecent"); }
  // A drag of these URLs entered on, then dropped on, a window: whether each was accepted.
  static std::pair<bool, bool> Drop(QWidget* window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(window, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
  }

 private slots:
  void init() { QVERIFY(OpenSolver()); }
  void cleanup() { CloseProgram(); }

  void anEmptyListIsOneDisabledNone() {
    QCOMPARE(Texts(SolverRecent()), QStringList{"(none)"});
    QVERIFY(!Item(SolverRecent(), 0)->isEnabled());
    QCOMPARE(Find<QToolButton>("cmdLoadVpj")->popupMode(), QToolButton::MenuButtonPopup);
    StartAgain();
    QCOMPARE(Texts(CalculatorRecent()), QStringList{"(none)"});
    QVERIFY(!Item(CalculatorRecent(), 0)->isEnabled());
  }

  void theFilesOpenedAndSavedAreOfferedAtTheNextStart() {
    const std::string office = Example("Office.vpj");
    dialogs.files = {office};
    Press("cmdLoadVpj");
    QCOMPARE(Model().DuctCount(), 15);
    dialogs.files = {PathOf("Copy.vpj")};
    Press("cmdSaveVpj");
    QVERIFY(std::filesystem::exists(dir / "Copy.vpj"));
    // The Open button's menu follows at once.
    QCOMPARE(Texts(SolverRecent()), (QStringList{"&1 Copy.vpj", "&2 Office.vpj"}));
    QCOMPARE(Item(SolverRecent(), 1)->toolTip(), QString::fromStdString(office));

    StartAgain();
    QCOMPARE(Texts(CalculatorRecent()), (QStringList{"&1 Copy.vpj", "&2 Office.vpj"}));
    QCOMPARE(Item(CalculatorRecent(), 1)->statusTip(), QString::fromStdString(office));
    QVERIFY(!Solver());
    Item(CalculatorRecent(), 1)->trigger();
    QVERIFY(Solver() && Solver()->isVisible());
    QVERIFY(!program->Calculator()->isVisible());
    QCOMPARE(Model().DuctCount(), 15);
    QCOMPARE(Model().ProjectTitle, std::string("Office.vpj"));
    QCOMPARE(program->CurrentSettings().DefPath, dir.string());
    QVERIFY(dialogs.shown.empty());
    QCOMPARE(Texts(SolverRecent()), (QStringList{"&1 Office.vpj", "&2 Copy.vpj"}));
  }

  void theSaveThatSolveBeginsWithIsRemembered() {
    ClickPoint(2, 5);
    ClickPoint(6, 5);
    auto& duct = Model().Ducts[1];
    duct.Flow = 500;
    duct.Height = 300;
    duct.Length = 5000;
    duct.Velocity = 5;
    duct.LossPerMetre = 0.8;
    dialogs.files = {PathOf("Solved.vpj")};
    Press("cmdPip");
    QVERIFY(Model().ProjectSolved);
    QCOMPARE(program->RecentProjectFiles(), std::vector<std::string>{PathOf("Solved.vpj")});
  }

  void aRecentFileThatIsGoneIsRemovedWithAWord() {
    const std::string office = Example("Office.vpj");
    const std::string gone = Example("Gone.vpj");
    program->OpenProjectFile(gone);
    dialogs.answers = {platform::Answer::Yes};  // Clear Existing Project?
    program->OpenProjectFile(office);
    dialogs.shown.clear();
    std::filesystem::remove(gone);
    QCOMPARE(Texts(SolverRecent()), (QStringList{"&1 Office.vpj", "&2 Gone.vpj"}));

    Item(SolverRecent(), 1)->trigger();
    QCOMPARE(dialogs.shown.size(), size_t{1});
    QCOMPARE(dialogs.shown[0].prompt, "The project " + gone +
                                          " no longer exists; it has been removed from the "
                                          "recent projects.");
    QCOMPARE(dialogs.shown[0].title, std::string("Open Project"));
    // Nothing was asked or loaded: the project is the one that was open.
    QCOMPARE(Model().ProjectTitle, std::string("Office.vpj"));
    QCOMPARE(Model().DuctCount(), 15);
    QCOMPARE(Texts(SolverRecent()), QStringList{"&1 Office.vpj"});

    // From the calculator, the calculator stays and no Project Solver opens.
    std::filesystem::remove(office);
    StartAgain();
    Item(CalculatorRecent(), 0)->trigger();
    QCOMPARE(dialogs.shown.size(), size_t{1});
    QCOMPARE(dialogs.shown[0].prompt, solver::RecentProjectGoneMessage(office));
    QVERIFY(!Solver());
    QVERIFY(program->Calculator()->isVisible());
    QCOMPARE(Texts(CalculatorRecent()), QStringList{"(none)"});
  }

  void aFileGivenToTheProgramOpensTheProjectSolverOnIt() {
    const std::string office = Example("Office.vpj");
    StartAgain();
    program->OpenProjectFile(office);
    QVERIFY(Solver() && Solver()->isVisible());
    QVERIFY(!program->Calculator()->isVisible());
    QCOMPARE(Model().DuctCount(), 15);
    QCOMPARE(Model().ProjectTitle, std::string("Office.vpj"));
    QVERIFY(!Model().ProjectSolved);
    QVERIFY(dialogs.shown.empty());
    QCOMPARE(program->RecentProjectFiles(), std::vector<std::string>{office});
  }

  void aFileGivenThatCannotBeReadIsNamedAndTheProjectSolverStaysEmpty() {
    StartAgain();
    const std::string missing = PathOf("Missing.vpj");
    program->OpenProjectFile(missing);
    QVERIFY(Solver() && Solver()->isVisible());
    QCOMPARE(dialogs.shown.size(), size_t{1});
    QVERIFY2(dialogs.shown[0].prompt.starts_with(missing + ": "), dialogs.shown[0].prompt.c_str());
    QCOMPARE(dialogs.shown[0].title, std::string("Load Project"));
    QCOMPARE(Model().DuctCount(), 0);
    QVERIFY(program->RecentProjectFiles().empty());
  }

  void openingAFileAsksFirstAndABadFileLeavesTheProjectAsItWas() {
    const std::string office = Example("Office.vpj");
    {
      std::ofstream bad(dir / "Bad.vpj", std::ios::binary);
      bad << "\"\xA4"
             "0\"\r\nabc\r\n";
    }
    Solver()->Logic().OpenFile(office);
    QCOMPARE(Model().DuctCount(), 15);
    ClickPoint(30, 25);
    ClickPoint(34, 25);
    QCOMPARE(Model().DuctCount(), 16);

    // No: nothing read, nothing changed.
    dialogs.answers = {platform::Answer::No};
    Solver()->Logic().OpenFile(PathOf("Bad.vpj"));
    QCOMPARE(dialogs.shown.size(), size_t{1});
    QCOMPARE(dialogs.shown[0].prompt, std::string(solver::kClearQuestion));
    QCOMPARE(Model().DuctCount(), 16);

    dialogs.answers = {platform::Answer::Yes};
    Solver()->Logic().OpenFile(PathOf("Bad.vpj"));
    QCOMPARE(dialogs.shown.size(), size_t{3});
    QCOMPARE(dialogs.shown[1].prompt, std::string(solver::kClearQuestion));
    const auto& failure = dialogs.shown[2];
    QVERIFY2(failure.prompt.starts_with(PathOf("Bad.vpj") + ", line 2: "), failure.prompt.c_str());
    QCOMPARE(failure.title, std::string("Load Project"));
    QCOMPARE(Model().DuctCount(), 16);
    QCOMPARE(program->RecentProjectFiles(), std::vector<std::string>{office});
  }

  void aDroppedProjectFileOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("vpj") << "Office.vpj";
    QTest::newRow("capitals") << "OFFICE.VPJ";
  }
  void aDroppedProjectFileOpens() {
    QFETCH(QString, name);
    const std::string file = Example(name.toLatin1().constData());
    QVERIFY(Solver()->acceptDrops());
    QCOMPARE(Drop(Solver(), {QUrl::fromLocalFile(QString::fromStdString(file))}),
             std::make_pair(true, true));
    QCOMPARE(Model().DuctCount(), 15);
    QCOMPARE(Model().ProjectTitle, name.toStdString());
    QCOMPARE(program->RecentProjectFiles(), std::vector<std::string>{file});
  }

  void aDropOnAChangedProjectAsksFirst() {
    const std::string office = Example("Office.vpj");
    ClickPoint(2, 5);
    ClickPoint(6, 5);
    dialogs.answers = {platform::Answer::No};
    Drop(Solver(), {QUrl::fromLocalFile(QString::fromStdString(office))});
    QCOMPARE(dialogs.shown.size(), size_t{1});
    QCOMPARE(dialogs.shown[0].prompt, std::string(solver::kClearQuestion));
    QCOMPARE(Model().DuctCount(), 1);
  }

  void otherDropsAreRefused_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    const auto local = [this](const char* name) {
      return QUrl::fromLocalFile(QString::fromStdString(PathOf(name)));
    };
    QTest::newRow("text file") << QList<QUrl>{local("notes.txt")};
    QTest::newRow("solved copy") << QList<QUrl>{local("Office.Pip")};
    QTest::newRow("two projects") << QList<QUrl>{local("Office.vpj"), local("Copy.vpj")};
    QTest::newRow("not local") << QList<QUrl>{QUrl("https://example.org/Office.vpj")};
    QTest::newRow("no file") << QList<QUrl>{};
  }
  void otherDropsAreRefused() {
    QFETCH(QList<QUrl>, urls);
    Example("Office.vpj");
    Example("Copy.vpj");
    std::ofstream(dir / "notes.txt") << "notes\n";
    QCOMPARE(Drop(Solver(), urls), std::make_pair(false, false));
    QCOMPARE(Model().DuctCount(), 0);
    QVERIFY(dialogs.shown.empty());
    StartAgain();
    QCOMPARE(Drop(program->Calculator(), urls), std::make_pair(false, false));
    QVERIFY(!Solver());
  }

  void aProjectDroppedOnTheCalculatorOpensTheProjectSolverOnIt() {
    const std::string office = Example("Office.vpj");
    StartAgain();
    QVERIFY(program->Calculator()->acceptDrops());
    QCOMPARE(Drop(program->Calculator(), {QUrl::fromLocalFile(QString::fromStdString(office))}),
             std::make_pair(true, true));
    QVERIFY(Solver() && Solver()->isVisible());
    QVERIFY(!program->Calculator()->isVisible());
    QCOMPARE(Model().DuctCount(), 15);
  }
};

QTEST_MAIN(RecentProjectsUiTest)
#include "RecentProjectsUiTest.moc"
