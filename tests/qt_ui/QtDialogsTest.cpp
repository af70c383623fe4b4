// Drives the real Qt dialogs offscreen: every dialog is answered from inside its own event loop
// by a script that finds it as the active modal window.
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "qt/DialogReporter.h"
#include "qt/QtDialogs.h"

using namespace ventaro;

// Puts real Qt dialogs through their paces and checks both what each one showed and what the call
// behind it returned. A dialog call blocks until its window closes, so a test first queues an
// answer with ModalScript::When, then makes the call, then looks at missed before it compares
// anything. Answers run inside the blocked call and copy what they see into the test's locals. The
// tests share one temporary folder, emptied before each run, one owner window and one QtDialogs.
// Choosing a file moves the current folder, so that is put back afterwards. The metatypes let the
// platform enums be columns of the data tables.
Q_DECLARE_METATYPE(platform::Buttons)
Q_DECLARE_METATYPE(platform::Icon)
Q_DECLARE_METATYPE(platform::Answer)
Q_DECLARE_METATYPE(platform::Severity)

namespace {

// Descriptions and patterns alternate between the bars, so this holds two filters. The first is
// the one a dialog starts with, and the *.* of the second has to come out as (*), or names without
// a dot would stay hidden.
const char* const kLogFilter = "Ventaro Logs (*.vlg)|*.vlg|All Files (*.*)|*.*";

// Answers modal windows as they open. A window a script waits for and never sees is noted in
// missed; so is a test still in a dialog after half a minute, whose dialogs are then all
// rejected so that the test fails instead of hanging. Scripts still waiting when the object
// goes are dropped.
class ModalScript {
 public:
  // The timer is not stopped when a test ends early, so it holds its own copy of alive_ and tests
  // it before it touches this.
  ModalScript() {
    QTimer::singleShot(30000, [this, alive = alive_] {
      if (!*alive) return;
      // Noted before the dialogs are rejected, because rejecting lets the blocked call return and
      // the test go on to read missed. The loop is there for nested dialogs: once the top one is
      // rejected, the one beneath becomes the active modal window.
      missed << QStringLiteral("dialogs still open");
      while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
    });
  }
  // Timers still pending share the flag through their own pointers, so they can read it after the
  // object is gone and return without using it.
  ~ModalScript() { *alive_ = false; }

  // Returns at once; the answer runs later, from the event loop of the dialog the test opens next.
  // Each call answers one window, so a test that opens two dialogs queues twice. With required
  // false, a window that never comes is not noted in missed.
  template <typename T>
  void When(std::function<void(T*)> answer, bool required = true) {
    // The first look comes after 10 ms and up to 500 more follow 10 ms apart, so a window has
    // about five seconds to appear.
    Poll<T>(std::move(answer), required, 500);
  }

  QStringList missed;

 private:
  // Each look is a single-shot timer that starts the next one, so the waiting never blocks and
  // goes on in whichever event loop is running, a nested one included.
  template <typename T>
  void Poll(std::function<void(T*)> answer, bool required, int triesLeft) {
    QTimer::singleShot(10, [this, alive = alive_, answer, required, triesLeft] {
      if (!*alive) return;
      // The cast gives null for a window of another kind, so a script waiting for a message box
      // passes over the file dialog that is open before it.
      auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
      if (window && window->isVisible()) {
        // No further look is scheduled from here, so the answer runs once. It may open a nested
        // dialog itself, and other scripts keep polling meanwhile.
        answer(window);
      } else if (triesLeft > 0) {
        Poll<T>(answer, required, triesLeft - 1);
      } else if (required) {
        // The class name, such as QMessageBox, ends up in the failure text of the test and tells
        // which window did not come.
        missed << QString::fromLatin1(T::staticMetaObject.className());
        // Whatever dialog is open instead would keep the call under test blocked, so it is
        // rejected to let the test reach its check of missed.
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
      }
    });
  }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Leaves an empty file, emptying one that was there. A failing QVERIFY returns only from this
// function: the test is marked as failed but its caller carries on.
void Touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

// Types a name into the file dialog and presses its Save or Open button. False when the
// dialog would not let the button be pressed.
bool TypeAndAccept(QFileDialog* dialog, const QString& name) {
  // The child names used here and in the tests are those of Qt's own file dialog; a native one has
  // no such children. An empty name leaves the text the dialog opened with, which is how a preset
  // name is accepted.
  if (!name.isEmpty()) dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
  auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
  QPushButton* accept =
      buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                      : QDialogButtonBox::Open);
  // Clicking a disabled button does nothing and would leave the dialog open, so the caller is told
  // and has to close it.
  if (!accept->isEnabled()) return false;
  // The click may run a whole question box before it returns. True therefore means the button was
  // pressed, not that the dialog has closed: after a No to replacing, it is still open.
  accept->click();
  return true;
}

// Reads the rows under the view's root, which are the entries left after the name filter. They are
// sorted so that a comparison does not depend on the order the dialog lists them in.
QStringList Listed(QFileDialog* dialog) {
  auto* view = dialog->findChild<QListView*>("listView");
  QStringList names;
  for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
    names << view->model()->index(row, 0, view->rootIndex()).data().toString();
  names.sort();
  return names;
}

// The window a test names for its dialogs, asked as each one opens.
template <class Owner>
class OwnerOf final : public qt::DialogParent {
 public:
  // The template argument is deduced from a lambda in the tests that build one locally. The
  // fixture's member has to spell its type out and uses std::function.
  explicit OwnerOf(Owner owner) : owner_(std::move(owner)) {}
  // Calls the function again on every request, so a test can change or destroy the window between
  // two dialogs and the next one sees the new answer.
  QWidget* DialogOwner() const override { return owner_(); }

 private:
  Owner owner_;
};

}  // namespace

// Qt Test runs the private slots as tests, a slot ending in _data supplying the rows for the one
// it is named after. init and cleanup run around every row, not just once for each test.
class QtDialogsTest : public QObject {
  Q_OBJECT

 private:
  QString startFolder;
  QTemporaryDir temp;
  // Declared before ownerOfDialogs and dialogs, which are built on it in turn; members are
  // destroyed in reverse, so the window goes after them.
  QWidget owner;
  OwnerOf<std::function<QWidget*()>> ownerOfDialogs{[this] { return &owner; }};
  qt::QtDialogs dialogs{ownerOfDialogs};

  // Symbolic links are resolved, since the temporary folder may lie behind one and the text would
  // then differ from what QDir::currentPath() reports.
  QString Folder() const { return QDir(temp.path()).canonicalPath(); }
  // Builds a new set on every call, so a test can change confirmReplace, mustExist or fileName
  // without affecting another.
  platform::FileDialogOptions LogOptions() const {
    platform::FileDialogOptions options;
    options.filter = kLogFilter;
    options.defaultExt = "vlg";
    options.initialDir = Folder().toStdString();
    return options;
  }

 private slots:
  void initTestCase() {
    // Taken before any dialog has run, as a successful choice moves the current folder.
    startFolder = QDir::currentPath();
    QVERIFY(temp.isValid());
    owner.setWindowTitle("Owner");
    owner.show();
  }
  // Without this, a report.vlg left by one row would be found by the next and could bring up a
  // question about replacing it.
  void init() {
    QDir folder(temp.path());
    for (const QString& name : folder.entryList(QDir::Files)) QVERIFY(folder.remove(name));
  }
  // Runs after a failed test too. cancelChoosesNothing relies on it, as it expects to find the
  // start folder still current.
  void cleanup() { QDir::setCurrent(startFolder); }

  void filtersBecomeQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("logs and all files")
        << kLogFilter << QStringList{"Ventaro Logs (*.vlg)", "All Files (*)"};
    QTest::newRow("pattern appended")
        << "Ventaro Logs|*.vlg" << QStringList{"Ventaro Logs (*.vlg)"};
    QTest::newRow("all files appended") << "All Files|*.*" << QStringList{"All Files (*)"};
    // Semicolons between patterns become blanks, in the description's own parentheses as well as
    // in the pattern part.
    QTest::newRow("several patterns")
        << "Pictures (*.bmp;*.jpg)|*.bmp;*.jpg" << QStringList{"Pictures (*.bmp *.jpg)"};
    QTest::newRow("spaces around patterns")
        << "Pictures| *.bmp ; *.jpg " << QStringList{"Pictures (*.bmp *.jpg)"};
    // The description names only *.txt while the filter has *.txt and *.log, so the full list is
    // appended and the description is left as written. Qt takes its patterns from the last
    // parentheses.
    QTest::newRow("description naming fewer patterns")
        << "Text (*.txt)|*.txt;*.log" << QStringList{"Text (*.txt) (*.txt *.log)"};
    QTest::newRow("empty pattern is every file") << "Anything|" << QStringList{"Anything (*)"};
    // Orphan has no bar after it and so no pattern at all, unlike "Anything|" above, whose pattern
    // is there but empty.
    QTest::newRow("description without a pattern dropped")
        << "Ventaro Logs (*.vlg)|*.vlg|Orphan" << QStringList{"Ventaro Logs (*.vlg)"};
    QTest::newRow("no filter") << "" << QStringList{};
  }
  void filtersBecomeQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qt::ToNameFilters(filter.toStdString()), expected);
  }

  void defaultExtensionGoesOnNamesWithoutADot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name") << "report"
                               << "vlg"
                               << "report.vlg";
    QTest::newRow("full path") << "/data/report"
                               << "vlg"
                               << "/data/report.vlg";
    // Only the part after the last slash is searched for a dot, so the one in v1.2 does not stop
    // the extension.
    QTest::newRow("dot in a folder only") << "/data/v1.2/report"
                                          << "vlg"
                                          << "/data/v1.2/report.vlg";
    QTest::newRow("own extension kept") << "/data/report.txt"
                                        << "vlg"
                                        << "/data/report.txt";
    QTest::newRow("any dot counts") << "report.old"
                                    << "vlg"
                                    << "report.old";
    // The extension may come with or without its dot; the result has a single dot either way, not
    // report..vlg.
    QTest::newRow("extension given with its dot") << "report"
                                                  << ".vlg"
                                                  << "report.vlg";
    QTest::newRow("no default extension") << "report"
                                          << ""
                                          << "report";
    // With no name after the slash there is nothing to extend; adding the extension would make a
    // file called /data/.vlg.
    QTest::newRow("folder without a name") << "/data/"
                                           << "vlg"
                                           << "/data/";
  }
  void defaultExtensionGoesOnNamesWithoutADot() {
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(
                 qt::WithDefaultExtension(name.toStdString(), extension.toStdString())),
             expected);
  }

  void saveAddsTheExtensionAndMovesTheCurrentFolder() {
    ModalScript script;
    QStringList filters;
    QString selectedFilter, directory, typedAtStart;
    bool ownDialog = false, saving = false;
    // Runs while SaveFile is blocked. The dialog's state is copied out here and compared after the
    // call, since a failing check inside the lambda would leave only the lambda.
    script.When<QFileDialog>([&](QFileDialog* dialog) {
      filters = dialog->nameFilters();
      selectedFilter = dialog->selectedNameFilter();
      directory = QDir(dialog->directory()).canonicalPath();
      typedAtStart = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
      // Asks for Qt's own dialog, the one whose child widgets the scripts can find.
      ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
      saving = dialog->acceptMode() == QFileDialog::AcceptSave;
      QVERIFY(TypeAndAccept(dialog, "report"));
    });
    const auto choice = dialogs.SaveFile(LogOptions());
    // Checked ahead of the results, so that a dialog that never came is reported as such and not
    // as a wrong path further down.
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QVERIFY(choice.has_value());
    QCOMPARE(QString::fromStdString(choice->fullPath), Folder() + "/report.vlg");
    QCOMPARE(choice->fileTitle, std::string("report.vlg"));
    QCOMPARE(QDir::currentPath(), Folder());
    QCOMPARE(filters, (QStringList{"Ventaro Logs (*.vlg)", "All Files (*)"}));
    QCOMPARE(selectedFilter, QString("Ventaro Logs (*.vlg)"));
    QCOMPARE(directory, Folder());
    QCOMPARE(typedAtStart, QString());
    QVERIFY(ownDialog);
    QVERIFY(saving);
    QVERIFY(!QFile::exists(Folder() + "/report.vlg"));  // choosing is not writing
  }

  void allFilesShowsNamesWithoutADot() {
    Touch(Folder() + "/README");
    Touch(Folder() + "/report.vlg");
    ModalScript script;
    QStringList logs, all;
    bool listed = false;  // the dialog reads its folder in the background
    script.When<QFileDialog>([&](QFileDialog* dialog) {
      // Keeps the event loop turning while it waits, so the folder can finish loading. The list
      // for the first filter has to be copied before the type is changed.
      listed = QTest::qWaitFor([&] { return Listed(dialog).contains("report.vlg"); });
      logs = Listed(dialog);
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      types->setFocus();
      // A key press makes the combo box emit activated as a user's choice does; setting its index
      // from code would not.
      QTest::keyClick(types, Qt::Key_Down);  // the user picks the next type
      // README can appear only once the second filter is in force, so it marks the moment the list
      // is up to date. A failure of the first wait is kept.
      listed = listed && QTest::qWaitFor([&] { return Listed(dialog).contains("README"); });
      all = Listed(dialog);
      dialog->reject();
    });
    dialogs.OpenFile(LogOptions());
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QVERIFY(listed);
    QCOMPARE(logs, QStringList{"report.vlg"});
    QCOMPARE(all, (QStringList{"README", "report.vlg"}));
  }

  void cancelChoosesNothing() {
    ModalScript script;
    const auto escape = [](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
    script.When<QFileDialog>(escape);
    const auto saved = dialogs.SaveFile(LogOptions());
    // The first script was used up by the save dialog, so the open dialog needs one of its own.
    script.When<QFileDialog>(escape);
    const auto opened = dialogs.OpenFile(LogOptions());
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QVERIFY(!saved.has_value());
    QVERIFY(!opened.has_value());
    // A cancelled dialog must leave the current folder alone, unlike a successful choice.
    QCOMPARE(QDir::currentPath(), startFolder);
  }

  void replacingIsAskedOnlyWhenWanted_data() {
    QTest::addColumn<bool>("confirmReplace");
    QTest::addColumn<bool>("replace");  // the answer to the question, when asked
    QTest::addColumn<bool>("chosen");
    // The replace column has no effect in this row, because no question comes up.
    QTest::newRow("not asked") << false << false << true;
    QTest::newRow("asked and replaced") << true << true << true;
    QTest::newRow("asked and kept") << true << false << false;
  }
  void replacingIsAskedOnlyWhenWanted() {
    QFETCH(bool, confirmReplace);
    QFETCH(bool, replace);
    QFETCH(bool, chosen);
    Touch(Folder() + "/report.vlg");
    auto options = LogOptions();
    options.confirmReplace = confirmReplace;
    ModalScript script;
    bool asked = false;
    // The scripts nest: this answer queues one for the question and then presses Save, and a No in
    // the question queues a third for the file dialog that stays open.
    script.When<QFileDialog>([&](QFileDialog* dialog) {
      // Qt asks from inside the click, so the answer must be waiting before it.
      script.When<QMessageBox>(
          [&](QMessageBox* question) {
            asked = true;
            question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            // After No the file dialog is back in front and SaveFile still waits. The script
            // queued here cancels it, which is why that row ends with nothing chosen.
            if (!replace) {
              script.When<QFileDialog>(
                  [](QFileDialog* stillOpen) { QTest::keyClick(stillOpen, Qt::Key_Escape); });
            }
          },
          false);
      // Types the name without its extension although the file on disk is report.vlg, so the
      // question has to be about the completed name.
      QVERIFY(TypeAndAccept(dialog, "report"));
    });
    const auto choice = dialogs.SaveFile(options);
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    // The script for the question is optional, so missed says nothing about it; this compare shows
    // whether it came, and that it stayed away when not wanted.
    QCOMPARE(asked, confirmReplace);
    QCOMPARE(choice.has_value(), chosen);
    if (chosen) QCOMPARE(QString::fromStdString(choice->fullPath), Folder() + "/report.vlg");
  }

  // Qt keeps part of every file dialog it has made until the program ends (some 20 KB, much
  // of it icons), so one dialog serves every choice: it outlives the call, belongs to no window
  // between choices, so that a window going does not take it along, and starts each choice
  // with nothing left from the last.
  void oneFileDialogServesEveryChoice() {
    // Held by pointer so that the window can be destroyed between the two choices. The owner
    // callback reads the pointer each time and gives null after the reset.
    auto window = std::make_unique<QWidget>();
    window->show();
    const OwnerOf windowOwner([&] { return window.get(); });
    qt::QtDialogs windowDialogs(windowOwner);
    ModalScript script;
    // A QPointer becomes null when its object is deleted, so the check after the call proves that
    // the dialog outlived it.
    QPointer<QFileDialog> first;
    QWidget* parentWhileOpen = nullptr;
    QPointer<QWidget> completions;
    script.When<QFileDialog>([&](QFileDialog* dialog) {
      first = dialog;
      parentWhileOpen = dialog->parentWidget();
      // A name typed fast leaves the completer's list of names up as the dialog goes.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (name && name->completer()) {
        completions = name->completer()->popup();
        // Shown by hand to bring about the state without depending on typing speed.
        completions->show();
      }
      QVERIFY(TypeAndAccept(dialog, "kept"));
    });
    QVERIFY(windowDialogs.SaveFile(LogOptions()).has_value());
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QCOMPARE(parentWhileOpen, window.get());
    QVERIFY(first);
    // Qt deletes children with their parent, so a dialog still parented here would be destroyed by
    // window.reset() below.
    QVERIFY(!first->parent());
    QVERIFY(completions);
    QVERIFY(!completions->isVisible());  // kept, the dialog must not leave it on the screen

    window.reset();
    QFileDialog* second = nullptr;
    // Starts as text the dialog would not hold, so the compare with an empty string passes only if
    // the script really read the field.
    QString typedAtStart = "?";
    QStringList selected = {"?"};
    script.When<QFileDialog>([&](QFileDialog* dialog) {
      second = dialog;
      typedAtStart = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
      selected =
          dialog->findChild<QListView*>("listView")->selectionModel()->selectedIndexes().isEmpty()
              ? QStringList{}
              : QStringList{"a selection"};
      dialog->reject();
    });
    QVERIFY(!windowDialogs.OpenFile(LogOptions()).has_value());
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    // The same address alone could be a new dialog in reused memory; first would be null in that
    // case, so the two together show it is one object.
    QCOMPARE(second, first.data());
    QCOMPARE(typedAtStart, QString());
    QCOMPARE(selected, QStringList{});
  }

  void openTakesOnlyExistingFilesWhenTold_data() {
    QTest::addColumn<bool>("mustExist");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("typed");     // empty: the preset name is accepted as it is
    QTest::addColumn<QString>("expected");  // empty: the Open button stays disabled
    QTest::newRow("new name allowed") << false << ""
                                      << "new"
                                      << "new.vlg";
    QTest::newRow("new name refused") << true << ""
                                      << "new"
                                      << "";
    // Typing old has to enable the Open button, so the extension must be taken into account when
    // the dialog checks that the file exists, not just added to the result.
    QTest::newRow("existing name without its extension") << true << ""
                                                         << "old"
                                                         << "old.vlg";
    QTest::newRow("preset name") << true << "old.vlg"
                                 << ""
                                 << "old.vlg";
  }
  void openTakesOnlyExistingFilesWhenTold() {
    QFETCH(bool, mustExist);
    QFETCH(QString, preset);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Touch(Folder() + "/old.vlg");
    auto options = LogOptions();
    options.mustExist = mustExist;
    options.fileName = preset.toStdString();
    ModalScript script;
    bool accepted = false;
    QFileDialog::FileMode mode{};
    script.When<QFileDialog>([&](QFileDialog* dialog) {
      mode = dialog->fileMode();
      accepted = TypeAndAccept(dialog, typed);
      // A refused name leaves the dialog open, and OpenFile would not return until it is closed.
      if (!accepted) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const auto choice = dialogs.OpenFile(options);
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QCOMPARE(mode, mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Checked apart from the choice itself: a refused name must already show in the disabled
    // button, not only in an empty result.
    QCOMPARE(accepted, !expected.isEmpty());
    QCOMPARE(choice.has_value(), !expected.isEmpty());
    if (choice) {
      QCOMPARE(QString::fromStdString(choice->fullPath), Folder() + "/" + expected);
      QCOMPARE(QString::fromStdString(choice->fileTitle), expected);
      QCOMPARE(QDir::currentPath(), Folder());
    }
  }

  // Escape and the close box must agree for each set of buttons: Ok where it is the only button,
  // No for yes/no, and Cancel wherever there is one. Return gives the first button, Ok or Yes.
  void messageBoxAnswersWithThePressedButton_data() {
    QTest::addColumn<platform::Buttons>("buttons");
    QTest::addColumn<platform::Icon>("icon");
    QTest::addColumn<QString>("press");  // Ok, Cancel, Yes or No, or the key Escape or Return,
                                         // or Close for the window's close box
    QTest::addColumn<platform::Answer>("answer");
    QTest::addColumn<int>("shownButtons");
    QTest::addColumn<int>("shownIcon");
    using B = platform::Buttons;
    using I = platform::Icon;
    using A = platform::Answer;
    const int ok = QMessageBox::Ok, okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int yesNoCancel = yesNo | QMessageBox::Cancel;
    QTest::newRow("ok: ok") << B::Ok << I::Information << "Ok" << A::Ok << ok
                            << int(QMessageBox::Information);
    QTest::newRow("ok: escape") << B::Ok << I::None << "Escape" << A::Ok << ok
                                << int(QMessageBox::NoIcon);
    QTest::newRow("ok: close box")
        << B::Ok << I::Critical << "Close" << A::Ok << ok << int(QMessageBox::Critical);
    QTest::newRow("ok/cancel: cancel") << B::OkCancel << I::Exclamation << "Cancel" << A::Cancel
                                       << okCancel << int(QMessageBox::Warning);
    QTest::newRow("ok/cancel: return") << B::OkCancel << I::Question << "Return" << A::Ok
                                       << okCancel << int(QMessageBox::Question);
    QTest::newRow("ok/cancel: close box")
        << B::OkCancel << I::None << "Close" << A::Cancel << okCancel << int(QMessageBox::NoIcon);
    QTest::newRow("yes/no: yes") << B::YesNo << I::Question << "Yes" << A::Yes << yesNo
                                 << int(QMessageBox::Question);
    QTest::newRow("yes/no: no") << B::YesNo << I::Question << "No" << A::No << yesNo
                                << int(QMessageBox::Question);
    QTest::newRow("yes/no: escape")
        << B::YesNo << I::Question << "Escape" << A::No << yesNo << int(QMessageBox::Question);
    QTest::newRow("yes/no: close box")
        << B::YesNo << I::Exclamation << "Close" << A::No << yesNo << int(QMessageBox::Warning);
    QTest::newRow("yes/no/cancel: no") << B::YesNoCancel << I::Exclamation << "No" << A::No
                                       << yesNoCancel << int(QMessageBox::Warning);
    QTest::newRow("yes/no/cancel: return") << B::YesNoCancel << I::Question << "Return" << A::Yes
                                           << yesNoCancel << int(QMessageBox::Question);
    QTest::newRow("yes/no/cancel: escape") << B::YesNoCancel << I::Question << "Escape" << A::Cancel
                                           << yesNoCancel << int(QMessageBox::Question);
    QTest::newRow("yes/no/cancel: close box")
        << B::YesNoCancel << I::Information << "Close" << A::Cancel << yesNoCancel
        << int(QMessageBox::Information);
  }
  void messageBoxAnswersWithThePressedButton() {
    QFETCH(platform::Buttons, buttons);
    QFETCH(platform::Icon, icon);
    QFETCH(QString, press);
    QFETCH(platform::Answer, answer);
    QFETCH(int, shownButtons);
    QFETCH(int, shownIcon);
    ModalScript script;
    QString text, title, missingButton;
    // No icon has the value -1, so a box that was never read cannot pass for one without an icon.
    int standardButtons = 0, shownIconNow = -1;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    script.When<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      title = box->windowTitle();
      format = box->textFormat();
      standardButtons = int(box->standardButtons());
      shownIconNow = int(box->icon());
      parent = box->parentWidget();
      if (press == "Escape") {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (press == "Return") {
        QTest::keyClick(box, Qt::Key_Return);
      } else if (press == "Close") {
        // Closing the window takes another route than the Escape key, so both are tried.
        box->close();
      } else {
        const std::map<QString, QMessageBox::StandardButton> named = {
            {"Ok", QMessageBox::Ok},
            {"Cancel", QMessageBox::Cancel},
            {"Yes", QMessageBox::Yes},
            {"No", QMessageBox::No}};
        // A button that is not there gives null. Its name is then noted and the box closed, so the
        // test fails with the name and does not hang.
        if (QAbstractButton* button = box->button(named.at(press))) return button->click();
        missingButton = press;
        box->close();
      }
    });
    // The text carries a Windows line end and something that looks like markup. The box must show
    // a plain \n and the <b> as literal characters, hence the check for Qt::PlainText, which Qt's
    // automatic format would not guarantee.
    const auto got = dialogs.MessageBox("Flow too high.\r\nUse <b>less</b> than 5000 L/s.",
                                        "Ventaro", buttons, icon);
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QVERIFY2(missingButton.isEmpty(), qPrintable("no button " + missingButton));
    QCOMPARE(got, answer);
    QCOMPARE(standardButtons, shownButtons);
    QCOMPARE(shownIconNow, shownIcon);
    QCOMPARE(text, QString("Flow too high.\nUse <b>less</b> than 5000 L/s."));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(title, QString("Ventaro"));
    QCOMPARE(parent, &owner);
  }

  // Every message reported in the window is a box with one OK button under the title given,
  // its icon by severity; a failure's box says what FailureText says.
  void reporterShowsEachMessageAsABoxWithItsSeverityIcon_data() {
    QTest::addColumn<platform::Severity>("severity");
    QTest::addColumn<int>("shownIcon");
    QTest::newRow("error") << platform::Severity::Error << int(QMessageBox::Critical);
    QTest::newRow("warning") << platform::Severity::Warning << int(QMessageBox::Warning);
    QTest::newRow("information") << platform::Severity::Information
                                 << int(QMessageBox::Information);
    QTest::newRow("remark") << platform::Severity::Remark << int(QMessageBox::NoIcon);
  }
  void reporterShowsEachMessageAsABoxWithItsSeverityIcon() {
    QFETCH(platform::Severity, severity);
    QFETCH(int, shownIcon);
    qt::DialogReporter reporter(dialogs);
    ModalScript script;
    QStringList texts, titles;
    QList<int> buttons, icons;
    // Used for both boxes and appends each time, so every list ends with two entries: the one from
    // Report first, the one from Failed second.
    const auto record = [&](QMessageBox* box) {
      texts << box->text();
      titles << box->windowTitle();
      buttons << int(box->standardButtons());
      icons << int(box->icon());
      box->button(QMessageBox::Ok)->click();
    };
    script.When<QMessageBox>(record);
    reporter.Report(severity, "The flows are summed, with these warnings:\nR3 ends on R2.",
                    "Sum Flows");
    script.When<QMessageBox>(record);
    reporter.Failed(platform::Fail("not a number", "Job.vpj", 4), "Load Project", severity);
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QCOMPARE(texts, (QStringList{"The flows are summed, with these warnings:\nR3 ends on R2.",
                                 "Job.vpj, line 4: not a number."}));
    QCOMPARE(titles, (QStringList{"Sum Flows", "Load Project"}));
    QCOMPARE(buttons, (QList<int>{int(QMessageBox::Ok), int(QMessageBox::Ok)}));
    QCOMPARE(icons, (QList<int>{shownIcon, shownIcon}));
  }

  // The Project Solver is in front with its tool window active and the calculator hidden: the
  // boxes belong to the Project Solver and open centred over it, not over the hidden calculator
  // at the top right or the small tool window beside the grid.
  void dialogsOpenOverTheWindowTheUserWorksIn() {
    QWidget solver;
    solver.setGeometry(0, 0, 1200, 800);
    solver.show();
    QWidget tool(&solver, Qt::Tool);
    tool.setGeometry(1000, 60, 180, 200);
    tool.show();
    QWidget calculator;
    calculator.setGeometry(1000, 40, 200, 250);
    QWidget about;
    // The candidates are given in order of preference. A tool window counts as the window it
    // belongs to, a hidden window is passed over for the first visible candidate, and a visible
    // window outside the list stands for itself.
    const auto belongs = [&](QWidget* active) {
      return qt::WorkingWindow(active, {&solver, &calculator});
    };
    QCOMPARE(belongs(&tool), &solver);
    QCOMPARE(belongs(nullptr), &solver);
    QCOMPARE(belongs(&calculator), &solver);  // hidden
    about.show();
    QCOMPARE(belongs(&about), &about);
    solver.hide();
    calculator.show();
    QCOMPARE(belongs(nullptr), &calculator);
    // Back to the solver in front and the calculator hidden, the state the placement check below
    // needs.
    calculator.hide();
    solver.show();

    const OwnerOf toolsOwner([&] { return belongs(&tool); });
    qt::QtDialogs placed(toolsOwner);
    ModalScript script;
    QRect box;
    script.When<QMessageBox>([&](QMessageBox* shown) {
      // Read while the box is open, as its place on the screen is what counts.
      box = shown->frameGeometry();
      shown->accept();
    });
    placed.MessageBox("Ventaro Project Saved", "Save", platform::Buttons::Ok,
                      platform::Icon::Exclamation);
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    // The solver's centre is at 599,399. A box centred over the hidden calculator would be near
    // 1099,164 and one over the tool window near 1089,159, so 40 pixels allow for window frames
    // and still tell them apart.
    QVERIFY2(std::abs(box.center().x() - solver.geometry().center().x()) < 40 &&
                 std::abs(box.center().y() - solver.geometry().center().y()) < 40,
             qPrintable(QString("box at %1,%2").arg(box.x()).arg(box.y())));
  }

  void inputBoxGivesTheTypedTextOrNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ok") << int(Qt::Key_Return) << "Duct 7";
    // The text is typed in this row as well, so an empty result shows that cancelling throws it
    // away. A caller cannot tell a cancel from an empty entry.
    QTest::newRow("cancel") << int(Qt::Key_Escape) << "";
  }
  void inputBoxGivesTheTypedTextOrNothing() {
    QFETCH(int, key);
    QFETCH(QString, expected);
    ModalScript script;
    QString label, title, startText;
    script.When<QInputDialog>([&](QInputDialog* dialog) {
      label = dialog->labelText();
      title = dialog->windowTitle();
      auto* edit = dialog->findChild<QLineEdit*>();
      startText = edit->text();
      QTest::keyClicks(edit, "Duct 7");
      // The key goes to the edit field, and the dialog acts on it from there, as it would for a
      // user who has just typed.
      QTest::keyClick(edit, Qt::Key(key));
    });
    const std::string typed = dialogs.InputBox("Name of the duct:", "Log");
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QCOMPARE(QString::fromStdString(typed), expected);
    QCOMPARE(label, QString("Name of the duct:"));
    QCOMPARE(title, QString("Log"));
    QCOMPARE(startText, QString());
  }

  void inputBoxTakesTheLongestPathWhole() {
    // Every duct of the largest project, 32,767 of them, listed with a comma and a blank: far
    // past the 32,767 characters a line edit keeps unless told otherwise.
    QString path;
    // This comes to 218,263 characters: 152,729 digits and two more characters for each of the
    // 32,767 ducts.
    for (int duct = 1; duct <= 32767; ++duct) path += QString::number(duct) + QStringLiteral(", ");
    ModalScript script;
    script.When<QInputDialog>([&](QInputDialog* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>();
      // Inserting respects the field's maximum length and cuts what exceeds it, so a limit left in
      // place would show up as a shorter result.
      edit->insert(path);  // as a paste goes in
      QTest::keyClick(edit, Qt::Key_Return);
    });
    const std::string typed =
        dialogs.InputBox("Please list duct path separated by commas.", "Pressure Drop");
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    // The sizes are compared first, as two numbers say more in a failure than two huge strings.
    // The text is all ASCII, so its bytes and characters are equal in number.
    QCOMPARE(typed.size(), static_cast<std::size_t>(path.size()));
    QCOMPARE(QString::fromStdString(typed), path);
  }

  // Every printout is printed whole, so the dialog offers no page range, selection or current
  // page, not even in its expanded options where Qt's own dialog keeps a range for the print
  // server (which a PDF file never sees).
  void printOffersNoPageRange() {
    ModalScript script;
    QStringList live, found;
    script.When<QPrintDialog>([&](QPrintDialog* dialog) {
      // The options start folded away, and widgets in there would not count as visible until the
      // button opens them.
      for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text().startsWith("&Options")) button->click();
      for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                               "printSelection", "printCurrentPage", "pageSetCombo"}) {
        auto* widget = dialog->findChild<QWidget*>(name);
        // Not every version of the dialog has all of these widgets, so absent ones are skipped and
        // the others go into found.
        if (!widget) continue;
        found << name;
        // A widget may stay in the dialog as long as the user cannot reach it; only one both
        // visible and enabled counts as offered.
        if (widget->isVisible() && widget->isEnabled()) live << name;
      }
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!dialogs.ChoosePrinter().printer);
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    // Guards the check after it: if none of the names matched, live would be empty for the wrong
    // reason.
    QVERIFY2(found.contains("printRange"), qPrintable(found.join(", ")));
    QVERIFY2(live.isEmpty(), qPrintable(live.join(", ")));
  }

  void choosingAPrinterGivesItWithTheCopiesChosen_data() {
    QTest::addColumn<int>("copies");  // 0: the dialog is cancelled
    QTest::newRow("three copies") << 3;
    QTest::newRow("cancelled") << 0;
  }
  void choosingAPrinterGivesItWithTheCopiesChosen() {
    QFETCH(int, copies);
    ModalScript script;
    // Starts true so that a script that never ran cannot pass as a dialog without ranges.
    bool found = false, rangesOffered = true;
    script.When<QPrintDialog>([&](QPrintDialog* dialog) {
      rangesOffered = dialog->testOption(QAbstractPrintDialog::PrintSelection) ||
                      dialog->testOption(QAbstractPrintDialog::PrintPageRange) ||
                      dialog->testOption(QAbstractPrintDialog::PrintCurrentPage);
      auto* spin = dialog->findChild<QSpinBox*>("copies");
      found = spin != nullptr;
      // Escape also ends the dialog when the copies field is missing, so the test fails on found
      // and does not wait for the time limit.
      if (!found || copies == 0) return QTest::keyClick(dialog, Qt::Key_Escape);
      spin->setValue(copies);
      // Without a printer the dialog prints to a file, and offscreen it offers only a folder.
      auto* file = dialog->findChild<QLineEdit*>("filename");
      if (file && file->isEnabled()) file->setText(Folder() + "/print.pdf");
      // The print dialog may hold more than one button box, so the first that has an OK button is
      // used.
      for (auto* buttons : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) return ok->click();
    });
    const auto chosen = dialogs.ChoosePrinter();
    QVERIFY2(script.missed.isEmpty(), qPrintable(script.missed.join(", ")));
    QVERIFY(found);
    // A printer is handed out only on OK, with the copies asked for.
    QCOMPARE(chosen.printer != nullptr, copies != 0);
    if (copies != 0) QCOMPARE(chosen.copies, copies);
    QVERIFY(!rangesOffered);
    // The copies are printed as documents of their own, each once.
    if (copies != 0) QCOMPARE(dialogs.Printer().copyCount(), 1);
    QVERIFY(!QFile::exists(Folder() + "/print.pdf"));  // choosing is not printing
    // The printer handed out prints where the dialog was told to.
    if (copies == 0) return;
    // From here on the printer is used, which a cancelled dialog does not give; the return above
    // keeps that row away from a null pointer.
    const QString output = dialogs.Printer().outputFileName();
    chosen.printer->Line(0, 0, 1440, 1440, 0);
    // Ending the document completes the output, so the file is looked for only afterwards.
    QVERIFY(chosen.printer->EndDoc().ok());
    QVERIFY(!output.isEmpty() && QFile::exists(output));
  }
};

// Supplies a main that creates the QApplication the widgets need. The test class is declared in
// this source file, so its meta-object code has to be included here as well.
QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
