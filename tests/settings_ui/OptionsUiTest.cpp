// Drives the real Options dialog offscreen with key and mouse events. Its configuration file
// lives in a temporary folder; messages are answered by ScriptedDialogs.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/Reminder.h"
#include "platform/SafeFile.h"
#include "platform/UserStore.h"
#include "settings/OptionsDialog.h"
#include "support/FakePlatform.h"
#include "support/FileBytes.h"
#include "support/FindControl.h"
#include "support/MonthStamping.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

namespace fs = std::filesystem;

namespace {

// Line feeds and exponents: any write, even of the same values, changes the bytes.
const std::string kStoredText = "\"/data/ducts\"\n0\n8E-01\n5\n5E+02\n25\n26\n1.5E-04\n2E-03\n";

}  // namespace

// Qt Test runs init before and cleanup after each test slot, so a test starts from a fresh folder,
// default settings and the stored file text. Members outside the slots are plain helpers and are
// not run as tests.
class OptionsUiTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> temp;
  fs::path dir;
  ScriptedDialogs dialogs;
  FixedClock clock;
  std::unique_ptr<platform::FileUserStore> store;
  std::unique_ptr<MonthStamping> stamping;
  std::unique_ptr<settings::SettingsEnv> env;
  FakeScreen screen;
  settings::Settings settings;
  int applied = 0;
  std::unique_ptr<settings::OptionsDialog> window;

  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before a dialog can read it. Binary mode keeps line ends exactly as given, which the byte
  // comparisons depend on.
  void WriteConfig(const std::string& bytes) {
    std::ofstream(dir / "User.cfg", std::ios::binary) << bytes;
  }
  std::string Config() const { return ReadBytes(dir / "User.cfg").value_or(""); }
  // A calculator always on screen, counting the times it took the defaults.
  struct Calculator final : settings::OptionsListener {
    // Refers to the test's own counter, so setting applied back to 0 between cases also restarts
    // this count.
    int& applied;
    explicit Calculator(int& count) : applied(count) {}
    bool CalculatorOnScreen() const override { return true; }
    void ApplyToCalculator() override { ++applied; }
  };
  Calculator calculator{applied};
  // Focus and key tests need an active window, hence the wait. A test that wants other file
  // contents has to call WriteConfig before this.
  void Open() {
    window = std::make_unique<settings::OptionsDialog>(settings, *env, screen, calculator);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }
  template <typename T>
  T* Find(const char* name) {
    return FindControl<T>(window.get(), name);
  }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  QString FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
  }

 private slots:
  void init() {
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    // The program folder sits one level below the temporary root, so the store's path lies beside
    // it and not inside it.
    dir = fs::path(temp->path().toStdString()) / "Ventaro program";
    fs::create_directory(dir);
    store = std::make_unique<platform::FileUserStore>(dir.parent_path() / "registry");
    stamping = std::make_unique<MonthStamping>(*store, clock);
    env = std::make_unique<settings::SettingsEnv>(settings::SettingsEnv{dir, dialogs, *stamping});
    dialogs = ScriptedDialogs{};
    settings = settings::Settings{};
    applied = 0;
    WriteConfig(kStoredText);
  }
  void cleanup() {
    // The window was built on the environment, so it goes first; the folder holding the files goes
    // last.
    window.reset();
    env.reset();
    store.reset();
    temp.reset();
  }

  void everyControlSitsAtItsDesignedPlace() {
    Open();
    QCOMPARE(window->windowTitle(), QString());
    QCOMPARE(window->size(), QSize(382, 274));  // 5730 x 4110 twips at 15 a pixel
    // 4000 / 15 is 266.67, so the position is rounded to 267 and not cut off to 266.
    QCOMPARE(window->pos(), QPoint(267, 200));  // 4000 and 3000 twips
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    struct Control {
      const char* name;
      int left, top, width, height;  // twips
      const char* caption;           // nullptr for the text boxes
    };
    const Control controls[] = {
        {"lblConfigFile", 210, 105, 5370, 330, "User.cfg"},
        {"lblDefPath", 210, 525, 1380, 225, "Default File Path:"},
        {"txtDefPath", 1785, 525, 2790, 285, nullptr},
        {"lblCalcBasis", 210, 945, 2850, 255, "Default Lite Calculation Basis"},
        {"optCalcBasis(0)", 3360, 945, 750, 225, "Pa/m"},
        {"optCalcBasis(1)", 4410, 945, 750, 225, "m/s"},
        {"optCalcBasis(2)", 3360, 1260, 960, 225, "Capped"},
        {"optCalcBasis(3)", 4410, 1260, 960, 225, "Analysis"},
        {"lblMaxLPM", 210, 1680, 2850, 255, "Default Pressure Drop (Pa/m)"},
        {"txtMaxLPM", 3360, 1680, 1215, 285, nullptr},
        {"lblMaxVelocity", 210, 1995, 2880, 255, "Default Velocity (m/s)"},
        {"txtMaxVelocity", 3360, 1995, 1215, 285, nullptr},
        {"lblAnalysis", 210, 2310, 2880, 255, "Default Analysis Width (mm)"},
        {"txtAnalysis", 3360, 2310, 1215, 285, nullptr},
        {"lblSizeRoundoff", 210, 2730, 2850, 225, "Size Selection Roundoff (mm)"},
        {"txtRoundOff", 3360, 2730, 1215, 285, nullptr},
        {"lblFluidTemp", 210, 3150, 2850, 255, "Fluid Temperature (deg C)"},
        {"txtFluidTemp", 3360, 3150, 1215, 285, nullptr},
        {"lblRoughness1", 210, 3465, 2880, 255, "Rigid Duct Surface Roughness (m)"},
        {"txtSurfaceRoughness1", 3360, 3465, 1215, 285, nullptr},
        {"lblRoughness2", 210, 3780, 2880, 255, "Flexible Duct Surface Roughness (m)"},
        {"txtSurfaceRoughness2", 3360, 3780, 1215, 285, nullptr},
        {"cmdCancel", 4725, 3255, 975, 375, "&Cancel"},
        {"cmdOK", 4725, 3675, 975, 375, "&OK"},
    };
    for (const Control& c : controls) {
      QWidget* widget = Find<QWidget>(c.name);
      // Every measure in the table is a multiple of 15, so the integer division loses nothing:
      // 3360 / 15 = 224 and 285 / 15 = 19. A new row that breaks this would be truncated here.
      QCOMPARE(widget->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
      if (!c.caption) continue;
      QString caption;
      if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
      QCOMPARE(caption, QString(c.caption));
    }
    QCOMPARE(Edit("txtMaxLPM")->geometry().topLeft(), QPoint(224, 112));
    const QFont heading = Find<QLabel>("lblConfigFile")->font();
    QVERIFY(heading.bold());
    QCOMPARE(heading.pointSizeF(), 12.0);
    QCOMPARE(Edit("txtDefPath")->text(), QString("/data/ducts"));
    QCOMPARE(Edit("txtRoundOff")->text(), QString("25"));
    // The file holds 1.5E-04; the box shows the number in plain decimals, not the stored
    // characters.
    QCOMPARE(Edit("txtSurfaceRoughness1")->text(), QString("0.00015"));
    QVERIFY(Find<QRadioButton>("optCalcBasis(0)")->isChecked());
  }

  void opensInDefPathAndTabsInTheDesignedOrder() {
    Open();
    QCOMPARE(FocusName(), QString("txtDefPath"));
    QStringList chain;
    QWidget* w = Edit("txtDefPath");
    // The focus chain is a ring, so the walk ends on returning to its starting box. It also passes
    // through widgets that Tab does not stop at, such as labels, and the policy test leaves those
    // out.
    do {
      if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
      w = w->nextInFocusChain();
    } while (w != Edit("txtDefPath"));
    QCOMPARE(chain,
             QStringList({"txtDefPath", "optCalcBasis(0)", "optCalcBasis(1)", "optCalcBasis(2)",
                          "optCalcBasis(3)", "txtMaxLPM", "txtMaxVelocity", "txtAnalysis",
                          "txtRoundOff", "txtFluidTemp", "txtSurfaceRoughness1", "cmdOK",
                          "cmdCancel", "txtSurfaceRoughness2"}));
    // Qt makes the four options a single stop of the Tab key; the arrows move within them.
    QStringList visited;
    // Fourteen controls accept Tab, but the four options count as one stop: 14 - 3 = 11 presses
    // bring the focus back to txtDefPath. The group is entered at option 0 because the stored
    // basis 0 has it checked.
    for (int i = 0; i < 11; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << FocusName();
    }
    QCOMPARE(visited, QStringList({"optCalcBasis(0)", "txtMaxLPM", "txtMaxVelocity", "txtAnalysis",
                                   "txtRoundOff", "txtFluidTemp", "txtSurfaceRoughness1", "cmdOK",
                                   "cmdCancel", "txtSurfaceRoughness2", "txtDefPath"}));
  }

  // A plain QDialog closes on Escape and may press a default button on Enter, so these keys are
  // tried from a text box, both buttons and an option.
  void enterAndEscapeLeaveItOpen() {
    Open();
    for (const char* focus : {"txtMaxLPM", "cmdOK", "cmdCancel", "optCalcBasis(0)"}) {
      Find<QWidget>(focus)->setFocus();
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(Find<QWidget>(focus), key);
        QVERIFY2(window->isVisible(), focus);
      }
    }
    QCOMPARE(Config(), kStoredText);
    QVERIFY(dialogs.shown.empty());
  }

  void altOAndAltCEndTheModalDialog() {
    struct Case {
      Qt::Key key;
      bool writes;
    };
    for (const Case& c : {Case{Qt::Key_O, true}, Case{Qt::Key_C, false}}) {
      WriteConfig(kStoredText);
      applied = 0;
      bool driven = false;
      QString focusAtOpen;
      // ShowOptionsDialog does not return until the dialog ends, so the keys are queued
      // beforehand: the zero timer fires once the modal event loop runs. Returning early leaves
      // driven false and the dialog open for the guard to close.
      QTimer::singleShot(0, [&] {
        QPointer<settings::OptionsDialog> dialog =
            qobject_cast<settings::OptionsDialog*>(QApplication::activeModalWidget());
        if (!dialog || !QTest::qWaitForWindowActive(dialog)) return;
        focusAtOpen = FocusName();
        dialog->BoxWidget(settings::Box::MaxVelocity)->setText("6");
        QTest::keyClick(dialog, c.key, Qt::AltModifier);
        driven = true;
      });
      // Should the keys fail, the dialog is closed here, so that the test fails instead of
      // waiting for ever.
      QTimer guard;
      guard.setSingleShot(true);
      connect(&guard, &QTimer::timeout, [] {
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
      });
      guard.start(20000);
      settings::ShowOptionsDialog(settings, *env, screen, calculator);
      // A single-shot timer is inactive once it has fired, so a guard still active shows that it
      // was not the one to close the dialog.
      QVERIFY(guard.isActive());
      QVERIFY(driven);
      QCOMPARE(focusAtOpen, QString("txtDefPath"));
      QVERIFY(QApplication::activeModalWidget() == nullptr);
      if (c.writes) {
        // The whole file is written anew: 8E-01 becomes 0.8, 5E+02 becomes 500, line feeds become
        // CR LF pairs, and the velocity alone has a new value.
        QCOMPARE(Config(),
                 std::string("\"/data/ducts\"\r\n0\r\n0.8\r\n6\r\n500\r\n25\r\n26\r\n0.00015\r\n"
                             "0.002\r\n"));
        QCOMPARE(settings.MaxVelocity, 6.0);
        QCOMPARE(applied, 1);
      } else {
        QCOMPARE(Config(), kStoredText);
        // The Alt+O pass left 6 in settings and the file was then put back to 5. Getting 5 here
        // shows that opening reads the file again and that cancelling drops the typed 6.
        QCOMPARE(settings.MaxVelocity, 5.0);
        QCOMPARE(applied, 0);
      }
    }
  }

  // A click on an option changes settings at once, before OK. Cancel does not undo it, so memory
  // holds basis 2 while the file still says 0, and the calculator is not told to take the
  // defaults.
  void cappedClickedThenCancelledStaysInForceButIsNotWritten() {
    Open();
    QTest::mouseClick(Find<QRadioButton>("optCalcBasis(2)"), Qt::LeftButton);
    QCOMPARE(settings.CalcBasis, std::int16_t(2));
    QVERIFY(!Find<QRadioButton>("optCalcBasis(0)")->isChecked());
    QTest::mouseClick(Find<QPushButton>("cmdCancel"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(settings.CalcBasis, std::int16_t(2));
    QCOMPARE(Config(), kStoredText);
    QCOMPARE(applied, 0);
  }

  void theArrowKeysChooseABasis() {
    Open();
    Find<QRadioButton>("optCalcBasis(0)")->setFocus();
    QTest::keyClick(Find<QRadioButton>("optCalcBasis(0)"), Qt::Key_Right);
    QCOMPARE(FocusName(), QString("optCalcBasis(1)"));
    QVERIFY(Find<QRadioButton>("optCalcBasis(1)")->isChecked());
    QCOMPARE(settings.CalcBasis, std::int16_t(1));
  }

  void aBasisWithoutAnOptionChecksNone() {
    // Basis 4 lies outside the options 0 to 3. The dialog still opens, with no option checked, and
    // a click then gives it a valid basis.
    WriteConfig("\"/data\"\r\n4\r\n0.8\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n");
    Open();
    for (int i = 0; i < 4; ++i) {
      QVERIFY(!Find<QRadioButton>(qPrintable(QString("optCalcBasis(%1)").arg(i)))->isChecked());
    }
    QTest::mouseClick(Find<QRadioButton>("optCalcBasis(1)"), Qt::LeftButton);
    QVERIFY(Find<QRadioButton>("optCalcBasis(1)")->isChecked());
    QCOMPARE(settings.CalcBasis, std::int16_t(1));
  }

  void aClickSelectsTheWholeTextOfTheRoundoffAndTheLastThreeBoxesOnly() {
    Open();
    struct Case {
      const char* box;
      bool selectsAll;
    };
    const Case cases[] = {
        {"txtRoundOff", true},          {"txtFluidTemp", true}, {"txtSurfaceRoughness1", true},
        {"txtSurfaceRoughness2", true}, {"txtMaxLPM", false},   {"txtMaxVelocity", false},
        {"txtAnalysis", false},         {"txtDefPath", false},
    };
    for (const Case& c : cases) {
      // Away first, so that the click brings the focus.
      Find<QPushButton>("cmdOK")->setFocus();
      QLineEdit* box = Edit(c.box);
      // A click in a QLineEdit normally just places the cursor, so a full selection has to come
      // from the dialog's own handling of the box.
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
      QCOMPARE(FocusName(), QString(c.box));
      // Lets work queued by the click run before the selection is read.
      QCoreApplication::processEvents();
      QCOMPARE(box->selectedText(), c.selectsAll ? box->text() : QString());
    }
  }

  void aBadBoxIsFocusedWithItsTextSelected() {
    Open();
    // The roundoff 0.4 is refused on OK: one message appears, the dialog stays open on that box,
    // and nothing is written.
    Edit("txtRoundOff")->setText("0.4");
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QVERIFY(window->isVisible());
    QCOMPARE(FocusName(), QString("txtRoundOff"));
    QCoreApplication::processEvents();
    QCOMPARE(Edit("txtRoundOff")->selectedText(), QString("0.4"));
    QCOMPARE(Config(), kStoredText);
  }
};

// Supplies main with a QApplication and runs the slots. The class is declared in a source file, so
// its moc output must be included below it.
QTEST_MAIN(OptionsUiTest)
#include "OptionsUiTest.moc"
