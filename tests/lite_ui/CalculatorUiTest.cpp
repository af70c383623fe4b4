// Drives the real calculator window offscreen with key and mouse events.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/AboutWindow.h"
#include "app/Program.h"
#include "app/Reminder.h"
#include "lite/CalculatorWindow.h"
#include "qt/QtResultsGrid.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "support/FakePlatform.h"
#include "support/FindControl.h"
#include "support/MonthStamping.h"
#include "support/RecordingViewer.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

using lite::Box;

namespace {

// Random numbers that are always a half: the reminder's question is always the same one.
class Halves final : public platform::RandomSource {
 public:
  double Uniform01() override { return 0.5; }
};

}  // namespace

// QtTest runs the private slots one after another on a single object, so the members outlast each
// test. Open resets most of them and builds a new window; manualPlaces and temp carry over, so a
// test that depends on their contents has to set them or use a folder of its own.
class MinorCalcUiTest : public QObject {
  Q_OBJECT

 private:
  settings::Settings settings;
  ScriptedDialogs dialogs;
  FakeScreen screen;
  // The program around the calculator, reduced to counting its sounds and reminders.
  struct CountingHost : lite::CalculatorHost {
    int sounds = 0;
    int reminders = 0;
    void PlayPipSound() override { ++sounds; }
    void CheckReminder() noexcept override { ++reminders; }
    void ShowAbout() override {}
    void ShowOptions() override {}
    void HideCalculator() override {}
    void OpenProjectSolver() override {}
    void Quit() override {}
  } host;
  // Serves the options test, which builds its window without counting sounds or reminders.
  lite::NullCalculatorHost nobody;
  FixedClock logClock;
  QTemporaryDir temp;
  std::unique_ptr<lite::CalculatorWindow> window;

  RecordingViewer viewer;
  std::vector<std::filesystem::path> manualPlaces;

  // The settings, dialogs and counters are reset before the window is built, because the window
  // reads the settings and plays its sound while opening. A test that needs manual places must set
  // them before calling this, as they are handed over at construction.
  void Open(std::int16_t basis = 0) {
    settings = settings::Settings{};
    settings.CalcBasis = basis;
    dialogs = ScriptedDialogs{};
    host.sounds = host.reminders = 0;
    // A fixed time, so nothing in a recorded log can depend on when the test runs.
    logClock.now = {2026, 12, 1, 0, 5, 0};
    viewer.opened.clear();
    window = std::make_unique<lite::CalculatorWindow>(
        settings, dialogs, screen, host, lite::CalculatorServices{logClock, viewer, manualPlaces});
    window->show();
    window->activateWindow();
    // Focus checks need an active window, since QApplication reports no focus widget without one.
    // A failure here is recorded but returns from this helper alone, not from the test that called
    // it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }
  // The window under test: one the test made, or the one a Program made.
  lite::CalculatorWindow* shown = nullptr;
  template <typename T>
  T* Find(const char* name) {
    // A window set in shown takes precedence, so the same helpers work on a calculator that a
    // Program made.
    return FindControl<T>(shown ? shown : window.get(), name);
  }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  QString Cell(const char* grid, int row, int col) {
    // A table cell that was never filled has no item, and reads as empty text.
    auto* item = Find<QTableWidget>(grid)->item(row, col);
    return item ? item->text() : QString();
  }
  QString Row(int row) {
    QStringList cells;
    for (int col = 0; col < 4; ++col) cells << Cell("grdMinorCalc", row, col);
    return cells.join(' ');
  }
  // An empty row is still three spaces after joining, hence the trim. The diameter cell is checked
  // too, so a clear that misses the second grid is noticed.
  bool GridEmpty() {
    for (int row = 0; row < 5; ++row)
      if (!Row(row).trimmed().isEmpty()) return false;
    return Cell("grdOtherShapes", 0, 0).isEmpty();
  }
  // The keys go to the named box whether or not it has the focus, and land at its cursor or
  // replace its selection.
  void Type(const char* box, const QString& text) { QTest::keyClicks(Edit(box), text); }
  void Enter(const char* box) { QTest::keyClick(Edit(box), Qt::Key_Return); }
  // The first Enter finds no flow when the boxes start empty and just moves on; the second one
  // calculates.
  void SizeTheExample() {
    Type("txtInputB", "300");
    Enter("txtInputB");
    Type("txtInputA", "500");
    Enter("txtInputA");
  }

 private slots:
  // QtTest calls this after each test, including one that failed, so no window is left to take the
  // focus from the next.
  void cleanup() { window.reset(); }

  void startsCollapsedAtTheTopRightWithTheDefaults() {
    Open();
    QCOMPARE(window->windowTitle(), QString("Ventaro Lite"));
    QCOMPARE(host.sounds, 1);
    // Sizes in twips are divided by 15 and rounded: 3625 / 15 = 241.67 gives 242, and 3950 / 15 =
    // 263.33 gives 263.
    QCOMPARE(window->width(), 242);   // 3625 twips at 15 twips per pixel
    QCOMPARE(window->height(), 263);  // 3950 twips
    QCOMPARE(window->y(), 20);        // 300 twips
    // The right edge of the window meets the right edge of a screen 1920 pixels wide.
    QCOMPARE(window->x() + window->width(), 1920 - 0);
    const char* boxes[] = {"txtCalcBasis(0)", "txtCalcBasis(1)", "txtCalcBasis(2)",
                           "txtCalcBasis(9)", "txtCalcBasis(3)", "txtCalcBasis(4)"};
    const char* texts[] = {"0.8", "5", "0.8", "5", "500", "5"};
    // Box 9 follows box 2 in the lists because the capped basis uses both: a loss target and a
    // velocity cap.
    for (int i = 0; i < 6; ++i) QCOMPARE(Edit(boxes[i])->text(), QString(texts[i]));
    QVERIFY(Find<QRadioButton>("optCalcBasis(0)")->isChecked());
    QVERIFY(Edit("txtCalcBasis(0)")->isEnabled());
    QVERIFY(!Edit("txtCalcBasis(1)")->isEnabled());
    QVERIFY(!Edit("txtCalcBasis(9)")->isEnabled());
    QCOMPARE(Find<QLabel>("lblInputA")->text(), QString("Flow &Rate (L/s)"));
    QCOMPARE(Find<QLabel>("lblInputB")->text(), QString("&Height (mm)"));
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputB"));
    // Recording stays disabled while the log has no entries.
    QVERIFY(!Find<QAction>("mnuFileLog")->isEnabled());
    QVERIFY(GridEmpty());
  }

  void startsWithTheAnalysisBasisFromTheSettings() {
    Open(3);
    QVERIFY(Find<QRadioButton>("optCalcBasis(3)")->isChecked());
    QVERIFY(Edit("txtCalcBasis(3)")->isEnabled());
    QVERIFY(!Edit("txtCalcBasis(0)")->isEnabled());
    // Under the analysis the first input is a width; the flow comes from box 3, so the label
    // changes with the basis.
    QCOMPARE(Find<QLabel>("lblInputA")->text(), QString("&Width (mm)"));
    QCOMPARE(Edit("txtCalcBasis(3)")->text(), QString("500"));
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputB"));
    QCOMPARE(window->height(), 263);
  }

  void sizesTheLossExampleFromTheKeyboard() {
    Open();
    Type("txtInputB", "300");
    Enter("txtInputB");
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputA"));
    Type("txtInputA", "500");
    Enter("txtInputA");
    QCOMPARE(Row(0), QString("450 250 4.74 0.72"));
    QCOMPARE(Row(1), QString("400 275 4.80 0.74"));
    QCOMPARE(Row(2), QString("375 300 4.68 0.69"));
    QCOMPARE(Row(3), QString("350 325 4.61 0.67"));
    QCOMPARE(Row(4), QString("325 350 4.61 0.67"));
    QCOMPARE(Cell("grdOtherShapes", 0, 0), QString("375"));
    QCOMPARE(Cell("grdOtherShapes", 0, 2), QString("4.53"));
    QCOMPARE(Cell("grdOtherShapes", 0, 3), QString("0.69"));
    // The cast gives access to Colour, which returns no value for a row without a marker. The
    // comparison therefore fails for a missing marker as well as for a wrong colour.
    auto& markers = static_cast<qt::QtRatioMarkers&>(window->Markers());
    for (int row = 0; row < 5; ++row)
      QCOMPARE(markers.Colour(row), std::optional<platform::Colour>(platform::Rgb(0, 255, 0)));
    // Enter leaves the text selected, so the next number typed replaces it.
    QCOMPARE(Edit("txtInputA")->selectedText(), QString("500"));
    QCOMPARE(host.reminders, 1);  // the first Enter had no flow to calculate with
  }

  void aKeystrokeClearsTheResultsBeforeTheCharacterShows() {
    Open();
    SizeTheExample();
    QVERIFY(!GridEmpty());
    // End puts the cursor after 300. Delete then has nothing to remove, and the digit typed later
    // is added at the end, giving 3003.
    QTest::keyClick(Edit("txtInputB"), Qt::Key_End);
    QVERIFY(!GridEmpty());  // keys that type nothing leave the results
    QTest::keyClick(Edit("txtInputB"), Qt::Key_Delete);
    QVERIFY(!GridEmpty());
    QTest::keyClick(Edit("txtInputB"), '3');
    QVERIFY(GridEmpty());
    QCOMPARE(Edit("txtInputB")->text(), QString("3003"));
    SizeTheExample();
    QTest::keyClick(Edit("txtInputA"), Qt::Key_Backspace);
    QVERIFY(GridEmpty());
  }

  void upAndDownStepTheHeight() {
    Open();
    // The flow is entered first this time, so Enter in the height box finds both numbers and
    // calculates at once.
    Type("txtInputA", "250");
    Type("txtInputB", "300");
    Enter("txtInputB");
    QVERIFY(!GridEmpty());
    // Stepping happens when the key is released, so a release without a press is enough. The key
    // goes to the flow box, yet the height changes and the focus moves to the height box with its
    // text selected.
    QTest::keyRelease(Edit("txtInputA"), Qt::Key_Up);
    QCOMPARE(Edit("txtInputB")->text(), QString("275"));
    QCOMPARE(Cell("grdMinorCalc", 2, 1), QString("275"));
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputB"));
    QCOMPARE(Edit("txtInputB")->selectedText(), QString("275"));
    QTest::keyRelease(Edit("txtInputB"), Qt::Key_Down);
    QCOMPARE(Edit("txtInputB")->text(), QString("300"));
    QCOMPARE(Cell("grdMinorCalc", 2, 1), QString("300"));
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputB"));
  }

  void upAfterTypingEmptiesTheHeight() {
    Open();
    SizeTheExample();
    // The digit clears the results, and with them the height in row 1 that Up would take. Up then
    // writes an empty height instead of stepping from the 300 still in the box.
    Type("txtInputA", "7");
    QTest::keyRelease(Edit("txtInputA"), Qt::Key_Up);
    QCOMPARE(Edit("txtInputB")->text(), QString());
    QVERIFY(GridEmpty());
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputB"));
  }

  void arrowsDoNothingUnderTheAnalysisBases() {
    // The analysis fills just the middle result row for a given width and height, so there is no
    // neighbouring height to step to and both the box and the row stay.
    Open(3);
    Type("txtInputB", "300");
    Type("txtInputA", "400");
    Enter("txtInputA");
    QCOMPARE(Row(2), QString("400 300 4.39 0.59"));
    QTest::keyRelease(Edit("txtInputA"), Qt::Key_Up);
    QCOMPARE(Edit("txtInputB")->text(), QString("300"));
    QCOMPARE(Row(2), QString("400 300 4.39 0.59"));
  }

  void enterOnLettersCalculatesNothing() {
    Open();
    Type("txtInputB", "300");
    Type("txtInputA", "abc");
    Enter("txtInputA");
    QVERIFY(GridEmpty());
    QVERIFY(dialogs.shown.empty());
    // The box accepts letters; it is the calculation that declines them, without a message. The
    // selected text lets the user type over it.
    QCOMPARE(Edit("txtInputA")->selectedText(), QString("abc"));
  }

  void moreAndLess() {
    Open();
    auto* more = Find<QPushButton>("cmdMoreInfo");
    QTest::mouseClick(more, Qt::LeftButton);
    // 6050 / 15 = 403.33, which rounds to 403.
    QCOMPARE(window->height(), 403);  // 6050 twips
    QCOMPARE(more->text(), QString("&Less"));
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputA"));
    // StrongFocus takes Tab as well as clicks, ClickFocus takes clicks alone. The basis boxes are
    // Tab stops just while the window is expanded, so Tab never lands in a box below the collapsed
    // edge.
    QCOMPARE(Edit("txtCalcBasis(0)")->focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(more, Qt::LeftButton);
    QCOMPARE(window->height(), 263);
    QCOMPARE(more->text(), QString("&More"));
    QCOMPARE(Edit("txtCalcBasis(0)")->focusPolicy(), Qt::ClickFocus);
  }

  void cappedEnablesBoxesTwoAndNine() {
    Open();
    SizeTheExample();
    QTest::mouseClick(Find<QRadioButton>("optCalcBasis(2)"), Qt::LeftButton);
    // The click writes the basis to the shared settings straight away, without waiting for a
    // calculation.
    QCOMPARE(settings.CalcBasis, std::int16_t(2));
    QVERIFY(Edit("txtCalcBasis(2)")->isEnabled());
    QVERIFY(Edit("txtCalcBasis(9)")->isEnabled());
    QVERIFY(!Edit("txtCalcBasis(0)")->isEnabled());
    QVERIFY(!Edit("txtCalcBasis(4)")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Edit("txtCalcBasis(2)"));
    // Results of the previous basis must not stay on screen under the new one.
    QVERIFY(GridEmpty());
    // Leaving the capped basis has to disable both of its boxes, not just the one with the basis's
    // own number.
    QTest::mouseClick(Find<QRadioButton>("optCalcBasis(4)"), Qt::LeftButton);
    QVERIFY(!Edit("txtCalcBasis(9)")->isEnabled());
    QCOMPARE(Find<QLabel>("lblInputA")->text(), QString("&Width (mm)"));
  }

  void enterInTheVelocityCapBoxCalculatesTheCappedBasis() {
    Open();
    QTest::mouseClick(Find<QRadioButton>("optCalcBasis(2)"), Qt::LeftButton);
    // setText changes the boxes without key events, so the calculation is started by the Enter
    // below and nothing else. With a target of 0.5 and a cap of 6 the target decides: the row
    // shows a loss of 0.45, and its 3.92 is well under the cap.
    Edit("txtCalcBasis(2)")->setText("0.5");
    Edit("txtCalcBasis(9)")->setText("6");
    Edit("txtInputA")->setText("500");
    Edit("txtInputB")->setText("300");
    Enter("txtCalcBasis(9)");
    QCOMPARE(Row(2), QString("450 300 3.92 0.45"));
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputA"));
  }

  void basisBoxesStoreTheirTargets() {
    Open();
    SizeTheExample();
    // The selection makes the typed text replace 0.8 instead of extending it.
    Edit("txtCalcBasis(0)")->selectAll();
    QTest::keyClicks(Edit("txtCalcBasis(0)"), "1.2");
    QCOMPARE(settings.MaxLPM, 1.2);
    QVERIFY(GridEmpty());
    // An empty box holds no number, so the setting keeps the last good value of 1.2.
    Edit("txtCalcBasis(0)")->clear();
    QCOMPARE(settings.MaxLPM, 1.2);
  }

  void alwaysOnTopTwiceLeavesAnOrdinaryWindow() {
    Open();
    const QRect before = window->geometry();
    auto* onTop = Find<QAction>("mnuViewOnTop");
    // Qt hides a window when its flags are changed through setWindowFlags, so a toggle has to show
    // it again at the same place. The geometry and visibility checks at the end guard that.
    onTop->trigger();
    QVERIFY(onTop->isChecked());
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    onTop->trigger();
    QVERIFY(!onTop->isChecked());
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window->geometry(), before);
    QVERIFY(window->isVisible());
  }

  void alwaysOnTopTwiceKeepsThePlaceAndTheFocus() {
    Open();
    // A place other than the starting corner, so a toggle that sent the window back to its default
    // position would be noticed.
    window->move(300, 200);
    Edit("txtInputA")->setFocus();
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputA"));
    const QPoint before = window->pos();
    auto* onTop = Find<QAction>("mnuViewOnTop");
    for (int toggle = 1; toggle <= 2; ++toggle) {
      onTop->trigger();
      QCOMPARE(window->pos(), before);
      // Showing a window again can cost it the activation and the focus, so both are checked after
      // each toggle.
      QVERIFY(window->isActiveWindow());
      QCOMPARE(QApplication::focusWidget(), Edit("txtInputA"));
    }
    // A digit typed next goes where the focus was.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_7);
    QCOMPARE(Edit("txtInputA")->text(), QString("7"));
  }

  void aNewMonthsReminderOpensTheAboutBoxBehindTheCalculator() {
    // The program as main() builds it, over a store last stamped a month ago.
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    // With settings already saved, the start raises no message about defaults, and the dialogs
    // counted below belong to the reminder.
    QVERIFY(settings::SaveSettings(settings::DefaultSettings(dir), dir).ok());
    platform::FileUserStore store(dir / "registry");
    // The stamp is two digits of month and four of year, here the month before the clock's. A
    // different month is what makes the reminder due.
    QVERIFY(store.Set(app::kReminderValue, "032005").ok());
    FixedClock clock;
    clock.now = {2005, 4, 2, 10, 0, 0};
    FakeSound sound;
    dialogs = ScriptedDialogs{};
    // The No answers the reminder's question; the second message is the reply to that answer.
    dialogs.answers = {platform::Answer::No};
    Halves halves;
    // The program keeps pointers to the objects declared above it. Being declared after them, it
    // is destroyed before them.
    app::Program program(
        {dir, "Pip.jpv", &dialogs, &screen, &sound, &store, &clock, nullptr, &halves});
    program.Start();
    // From here Edit, Row and the other helpers act on the program's calculator instead of the
    // member window.
    shown = program.Calculator();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QCOMPARE(sound.played.size(), size_t(1));  // the calculator's own pip
    SizeTheExample();

    QCOMPARE(dialogs.shown.size(), size_t(2));
    QCOMPARE(dialogs.shown[0].prompt, std::string("Think Ventaro could be improved?"));
    QCOMPARE(dialogs.shown[1].prompt, std::string("Liar!"));
    // The About box does not block: control comes back with the box still visible, and the
    // calculation that raised the reminder goes on to fill the grid.
    QVERIFY(program.ReminderAbout() && program.ReminderAbout()->isVisible());
    QCOMPARE(sound.played.size(), size_t(2));  // and the About box's
    // The calculator has to become the active window again, leaving the About box behind it.
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QCOMPARE(Row(2), QString("375 300 4.68 0.69"));  // the calculation went on
    const auto stamp = store.Get(app::kReminderValue);
    QVERIFY(stamp.ok());
    QCOMPARE(*stamp, std::optional<std::string>("042005"));
    // The same month again: no second reminder.
    Enter("txtInputA");
    QCOMPARE(dialogs.shown.size(), size_t(2));
    // The program ends with this test while the member lives on, so the pointer is cleared for the
    // tests that follow.
    shown = nullptr;
  }

  // A first start writes the defaults and stamps this month, so the reminder waits a month.
  void aFirstStartStampsTheMonthWithTheDefaults() {
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    // The folder is new and holds neither settings nor a stamp, which is what makes this a first
    // start.
    platform::FileUserStore store(dir / "registry");
    FixedClock clock;
    clock.now = {2005, 4, 2, 10, 0, 0};
    FakeSound sound;
    dialogs = ScriptedDialogs{};
    Halves halves;
    app::Program program(
        {dir, "Pip.jpv", &dialogs, &screen, &sound, &store, &clock, nullptr, &halves});
    QVERIFY(program.Start());
    // A single message: the defaults are announced and no reminder is added to it.
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(dialogs.shown[0].title, std::string("Defaults Set"));
    const auto stamp = store.Get(app::kReminderValue);
    QVERIFY(stamp.ok());
    QCOMPARE(*stamp, std::optional<std::string>("042005"));
  }

  // The user's folder could not be made (a read-only home): the defaults, and a message that
  // names the folder and why, rather than the configuration file that then could not be saved.
  // Without any home the program does not start.
  void aProgramFolderThatCannotBeHadIsNamedAtStart_data() {
    // QtTest pairs this function with the test of the same name and runs that test once for each
    // row below.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only home")
        << "/home/me/.config/ventaro"
        << "Permission denied" << true
        << "Configuration File Missing.  Default Values Set, but User.cfg could not be saved:\n"
           "the folder /home/me/.config/ventaro could not be made: Permission denied";
    QTest::newRow("no home") << ""
                             << "HOME is not set and the account has no home folder" << false
                             << "Ventaro cannot start: there is no folder for its settings "
                                "(HOME is not set and the account has no home folder).";
  }
  void aProgramFolderThatCannotBeHadIsNamedAtStart() {
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QFETCH(bool, starts);
    QFETCH(QString, message);
    QTemporaryDir registry;
    platform::FileUserStore store(registry.path().toStdString());
    FixedClock clock;
    clock.now = {2005, 4, 2, 10, 0, 0};
    FakeSound sound;
    dialogs = ScriptedDialogs{};
    app::ProgramPorts ports;
    // For the row without a home this is an empty path, and the start has to stop there. The other
    // row has a path and goes on with default settings held in memory.
    ports.programDir = folder.toStdString();
    ports.dialogs = &dialogs;
    ports.screen = &screen;
    ports.sound = &sound;
    ports.store = &store;
    ports.clock = &clock;
    // The failure carries the reason and the folder, from which both messages are worded.
    ports.programDirFailure = platform::Fail(reason.toStdString(), folder.toStdString());
    app::Program program(std::move(ports));
    QCOMPARE(program.Start(), starts);
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(QString::fromStdString(dialogs.shown[0].prompt), message);
    // One message appears either way; its title tells a start with defaults from a refusal to
    // start.
    QCOMPARE(dialogs.shown[0].title, std::string(starts ? "Defaults Set" : "Ventaro"));
    QCOMPARE(program.Calculator() != nullptr, starts);
    if (!starts) return;
    QCOMPARE(program.CurrentSettings().RoundOff, std::int16_t(25));
    QCOMPARE(program.CurrentSettings().ConfigFile, std::string("User.cfg"));
    // The program must not try to make the folder again on its own, so it still does not exist
    // after the start.
    QVERIFY(!std::filesystem::exists(folder.toStdString()));
  }

  void twoLoggedRowsAreRecordedAndTheLogReset() {
    Open();
    SizeTheExample();
    auto* record = Find<QAction>("mnuFileLog");
    QTest::mouseClick(Find<QPushButton>("cmdLog(0)"), Qt::LeftButton);
    QVERIFY(record->isEnabled());
    // Logging row 0 puts the current cell in that row's last column and gives the focus back to
    // the first input box.
    QCOMPARE(window->CurrentRow(), 0);
    QCOMPARE(window->CurrentCol(), 3);
    QCOMPARE(QApplication::focusWidget(), Edit("txtInputA"));
    QTest::mouseClick(Find<QPushButton>("cmdLog(2)"), Qt::LeftButton);
    QCOMPARE(window->Logic().Log().Count(), size_t(2));

    record->trigger();  // cancelled: nothing changes
    QVERIFY(record->isEnabled());
    QCOMPARE(window->Logic().Log().Count(), size_t(2));

    const QString path = temp.filePath("Loss.vlg");
    dialogs.files = {path.toStdString()};
    record->trigger();
    // Both files are opened without text translation, so the comparison covers line endings as
    // well.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QFile fixture(QStringLiteral(FIXTURES "/LossExample.vlg"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), fixture.readAll());
    // A successful save empties the log, and that in turn disables the menu item again.
    QCOMPARE(window->Logic().Log().Count(), size_t(0));
    QVERIFY(!record->isEnabled());
    QCOMPARE(dialogs.shown.back().title, std::string("Record Log"));
    // The folder of the saved file is remembered in the settings.
    QCOMPARE(settings.DefPath, temp.path().toStdString());
  }

  void aClearedGridOrANoteRowLogsNothing() {
    Open();
    SizeTheExample();
    Type("txtInputB", "5");  // clears the grid
    QTest::mouseClick(Find<QPushButton>("cmdLog(2)"), Qt::LeftButton);
    QCOMPARE(window->Logic().Log().Count(), size_t(0));
    QVERIFY(!Find<QAction>("mnuFileLog")->isEnabled());

    // Under the analysis by velocity row 3 holds the flow note, which is no result.
    Edit("txtInputB")->setText("300");
    // The flow of 500 is still in its box, so Enter in the height box is enough to bring the
    // results back.
    Enter("txtInputB");
    QCOMPARE(Row(2), QString("375 300 4.68 0.69"));
    // This is the one entry the log holds before the basis changes; the two clicks on rows 3 and 0
    // later must leave the count at 1.
    QTest::mouseClick(Find<QPushButton>("cmdLog(2)"), Qt::LeftButton);
    QTest::mouseClick(Find<QRadioButton>("optCalcBasis(4)"), Qt::LeftButton);
    Edit("txtInputA")->setText("400");
    Edit("txtInputB")->setText("300");
    Enter("txtInputA");
    QCOMPARE(Cell("grdMinorCalc", 3, 1), QString("( 569"));
    QTest::mouseClick(Find<QPushButton>("cmdLog(3)"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("cmdLog(0)"), Qt::LeftButton);
    QCOMPARE(window->Logic().Log().Count(), size_t(1));
    QTest::mouseClick(Find<QPushButton>("cmdLog(2)"), Qt::LeftButton);
    QCOMPARE(window->Logic().Log().Count(), size_t(2));
    // Each entry keeps the basis it was calculated with, so one log can mix bases.
    QCOMPARE(window->Logic().Log().MinorLog[1].Basis, std::int16_t(4));
  }

  // Backspace is a character and clears the results, as any typing does; Delete only edits
  // and Tab only leaves the box, so the results stay, as in the Duct Parameters boxes.
  void backspaceClearsTheResultsTabAndDeleteDoNot() {
    Open();
    SizeTheExample();
    QCOMPARE(Row(2), QString("375 300 4.68 0.69"));
    // End and then Home drop the selection left by Enter and put the cursor before the 5. Delete
    // then removes that one digit, 500 becoming 00, instead of the whole number.
    QTest::keyClick(Edit("txtInputA"), Qt::Key_End);
    QTest::keyClick(Edit("txtInputA"), Qt::Key_Home);
    QTest::keyClick(Edit("txtInputA"), Qt::Key_Delete);
    QCOMPARE(Edit("txtInputA")->text(), QString("00"));
    QCOMPARE(Row(2), QString("375 300 4.68 0.69"));
    QTest::keyClick(Edit("txtInputA"), Qt::Key_Tab);
    QVERIFY(!Edit("txtInputA")->hasFocus());
    QCOMPARE(Row(2), QString("375 300 4.68 0.69"));
    QTest::keyClick(Edit("txtInputB"), Qt::Key_End);
    QTest::keyClick(Edit("txtInputB"), Qt::Key_Backspace);
    QCOMPARE(Edit("txtInputB")->text(), QString("30"));
    QVERIFY(GridEmpty());
  }

  // Each box carries its control name, and the window tells the logic which box it is.
  void everyBoxIsTheControlOfItsName() {
    Open();
    // Goes through the table of boxes, so an entry whose name and widget disagree is caught for
    // any box listed there.
    for (const lite::BoxEntry& entry : lite::kBoxes) {
      QCOMPARE(window->BoxWidget(entry.box), Edit(entry.controlName));
    }
    SizeTheExample();
    // Arriving in a basis box clears the results; arriving in an input box does not.
    Edit("txtInputB")->setFocus();
    QCOMPARE(Row(2), QString("375 300 4.68 0.69"));
    Edit("txtCalcBasis(0)")->setFocus();
    QVERIFY(GridEmpty());
  }

  void aFullLogRefusesTheNextRowWithAMessage() {
    Open();
    SizeTheExample();
    // A reference to the log the window itself uses, so resizing it fills the real log and Count
    // shows whether the click added anything.
    auto& log = window->Logic().Log();
    log.MinorLog.resize(32767);
    QTest::mouseClick(Find<QPushButton>("cmdLog(1)"), Qt::LeftButton);
    QCOMPARE(log.Count(), size_t(32767));
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QVERIFY(dialogs.shown[0].prompt.find("full") != std::string::npos);
  }

  // Options opened from the calculator's menu, driven as a user would, then confirmed.
  void optionsOkUpdatesTheCalculatorOnScreen() {
    QTemporaryDir programDir;
    const std::filesystem::path dir = programDir.path().toStdString();
    platform::FileUserStore store(dir / "registry");
    FixedClock clock;
    QVERIFY(settings::SaveSettings(settings::DefaultSettings(dir), dir).ok());
    MonthStamping stamping(store, clock);
    const settings::SettingsEnv env{dir, dialogs, stamping};
    Open();
    // The defaults replace the settings Open had set, and a second window is built over them;
    // assigning it destroys the first.
    settings = settings::DefaultSettings(dir);
    window = std::make_unique<lite::CalculatorWindow>(
        settings, dialogs, screen, nobody, lite::CalculatorServices{logClock, viewer, {}});
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A value that differs from the settings' default, so an update that wrote box 4 would be
    // visible.
    Edit("txtCalcBasis(4)")->setText("7");
    // ShowOptionsDialog does not return until the dialog closes, so the clicks are queued
    // beforehand. The timer fires inside the dialog's own event loop, where the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
      auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(options);
      auto* velocity = options->findChild<QLineEdit*>("txtMaxVelocity");
      velocity->setText("6");
      QTest::mouseClick(options->findChild<QRadioButton*>("optCalcBasis(3)"), Qt::LeftButton);
      QTest::mouseClick(options->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    // Links the dialog to the window: confirming it changes the settings, and ApplyToCalculator
    // makes the logic take them over on screen.
    struct Calculator final : settings::OptionsListener {
      std::unique_ptr<lite::CalculatorWindow>& window;
      explicit Calculator(std::unique_ptr<lite::CalculatorWindow>& shown) : window(shown) {}
      bool CalculatorOnScreen() const override { return window->isVisible(); }
      void ApplyToCalculator() override { window->Logic().ApplySettings(); }
    } calculator(window);
    settings::ShowOptionsDialog(settings, env, screen, calculator, window.get());
    // One maximum velocity feeds two boxes, the velocity basis's and the cap of the capped basis.
    QCOMPARE(Edit("txtCalcBasis(1)")->text(), QString("6"));
    QCOMPARE(Edit("txtCalcBasis(9)")->text(), QString("6"));
    QCOMPARE(Edit("txtCalcBasis(4)")->text(), QString("7"));  // box 4 is not written
    QVERIFY(Find<QRadioButton>("optCalcBasis(3)")->isChecked());
    QVERIFY(Edit("txtCalcBasis(3)")->isEnabled());
    QVERIFY(!Edit("txtCalcBasis(1)")->isEnabled());
    QCOMPARE(Edit("txtCalcBasis(3)")->text(), QString("500"));
    QCOMPARE(Find<QLabel>("lblInputA")->text(), QString("&Width (mm)"));
    QCOMPARE(window->focusWidget(), Edit("txtInputA"));  // the focus it gets back on activation
    QFile file(QString::fromStdString((dir / "User.cfg").string()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines[3], QByteArray("6\r"));
    QCOMPARE(lines[1], QByteArray("3\r"));
  }

  void projectSolverWithoutItsWindowKeepsTheCalculator() {
    Open();
    Find<QAction>("mnuFileMajor")->trigger();
    // Hiding is a request to the host, and this host ignores it, so the window must still be
    // there.
    QVERIFY(window->isVisible());
  }

  void helpShowsTheManualMessage() {
    Open();
    Find<QAction>("mnuHelpHelp")->trigger();
    QCOMPARE(dialogs.shown.size(), size_t(1));
    // Searching backwards from position 0 and finding the text at 0 means the prompt starts with
    // it; what follows is left open.
    QVERIFY(dialogs.shown[0].prompt.rfind(
                "For help with Ventaro, you should consult the user manual, which is available "
                "free of charge, and should accompany the installation package to be included "
                "in the program directory.\n\n",
                0) == 0);
    QCOMPARE(dialogs.shown[0].title, std::string("Ventaro"));
    QCOMPARE(dialogs.shown[0].icon, platform::Icon::Information);
  }

  void userManualFollowsHelpAndOpensTheManualFound() {
    const std::filesystem::path dir = temp.path().toStdString();
    const auto html = dir / "share" / "doc" / "ventaro" / "index.html";
    std::filesystem::create_directories(html.parent_path());
    QFile file(QString::fromStdString(html.string()));
    // An empty file is enough, since the lookup asks for a file and not for its contents.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    manualPlaces = {dir / "missing" / "index.html", html};
    Open();
    QMenu* help = Find<QMenu>("mnuHelp");
    const QList<QAction*> items = help->actions();
    const auto at = items.indexOf(Find<QAction>("mnuHelpHelp"));
    // Guards the index below: the item must be in the menu and have another after it.
    QVERIFY(at >= 0 && at + 1 < items.size());
    QCOMPARE(items[at + 1], Find<QAction>("mnuHelpManual"));
    QCOMPARE(Find<QAction>("mnuHelpManual")->text(), QString("User &Manual"));

    Find<QAction>("mnuHelpManual")->trigger();
    QCOMPARE(viewer.opened, std::vector<std::string>{html.string()});
    QVERIFY(dialogs.shown.empty());
  }

  void userManualFoundNowhereSaysWhereItLooked() {
    // A subfolder that is never made, because the shared temporary folder may already hold the
    // manual written by the test above.
    const std::filesystem::path dir = std::filesystem::path(temp.path().toStdString()) / "empty";
    manualPlaces = {dir / "share" / "doc" / "ventaro" / "index.html",
                    dir / "docs" / "manual" / "index.md"};
    Open();
    Find<QAction>("mnuHelpManual")->trigger();
    QVERIFY(viewer.opened.empty());
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(dialogs.shown[0].prompt,
             "The user manual could not be found. Ventaro looked for it here:\n\n" +
                 manualPlaces[0].string() + "\n" + manualPlaces[1].string());
    QCOMPARE(dialogs.shown[0].title, std::string("User Manual"));
  }
};

// Supplies main with a QApplication and runs the class's slots. The moc output is included after
// it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MinorCalcUiTest)
#include "CalculatorUiTest.moc"
