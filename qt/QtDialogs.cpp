#include "qt/QtDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <limits>

#include "qt/QtPrinter.h"

namespace ventaro::qt {

namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

struct ButtonSet {
  QMessageBox::StandardButtons all;
  QMessageBox::StandardButton first;   // the default, as Enter presses it
  QMessageBox::StandardButton escape;  // what Escape and the close box mean
};

ButtonSet ButtonsOf(platform::Buttons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case platform::Buttons::Ok:
      return {B::Ok, B::Ok, B::Ok};
    case platform::Buttons::OkCancel:
      return {B::Ok | B::Cancel, B::Ok, B::Cancel};
    case platform::Buttons::YesNo:
      return {B::Yes | B::No, B::Yes, B::No};
    case platform::Buttons::YesNoCancel:
      return {B::Yes | B::No | B::Cancel, B::Yes, B::Cancel};
  }
  return {B::Ok, B::Ok, B::Ok};
}

QMessageBox::Icon IconOf(platform::Icon icon) {
  switch (icon) {
    case platform::Icon::None:
      return QMessageBox::NoIcon;
    case platform::Icon::Critical:
      return QMessageBox::Critical;
    case platform::Icon::Question:
      return QMessageBox::Question;
    case platform::Icon::Exclamation:
      return QMessageBox::Warning;
    case platform::Icon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

platform::Answer AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return platform::Answer::Ok;
    case QMessageBox::Yes:
      return platform::Answer::Yes;
    case QMessageBox::No:
      return platform::Answer::No;
    default:
      return platform::Answer::Cancel;
  }
}

// The print dialog with nothing to choose but the printer and the copies: a printout is
// always printed whole. Turning the range options off is not enough for Qt's own dialog on a
// CUPS system, which then still offers pages from-to, a page list and odd or even pages, to be
// handed to the print server; a PDF file never sees the server, so the range was live and
// ignored. The dialog sets those widgets up afresh each time it is shown, so they are taken
// away after that.
class WholePrintDialog final : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;

  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    for (const char* name :
         {"gbPrintRange", "printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
          "printSelection", "printCurrentPage", "pageSetCombo", "pageSetLabel"}) {
      if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
        widget->setEnabled(false);
        widget->hide();
      }
    }
    // All pages is the one choice left, and the one the printer is told.
    if (auto* all = findChild<QAbstractButton*>(QStringLiteral("printAll"))) all->setChecked(true);
  }
};

}  // namespace

QStringList ToNameFilters(const std::string& filter) {
  QStringList filters;
  if (filter.empty()) return filters;
  const QStringList fields = ToQt(filter).split(u'|');
  // A description left without its pattern names no files, so it is dropped.
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    const QString& description = fields[i];
    const QString pattern = fields[i + 1].trimmed();
    QStringList patterns;
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
      const QString one = part.trimmed();
      if (!one.isEmpty()) patterns << (one == u"*.*" ? QStringLiteral("*") : one);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    patterns.removeDuplicates();
    const QString qtPatterns = u'(' + patterns.join(u' ') + u')';
    const QString ownPatterns = u'(' + pattern + u')';
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty()) {
      filters << qtPatterns;
    } else if (trimmed.endsWith(ownPatterns)) {
      filters << trimmed.chopped(ownPatterns.size()) + qtPatterns;
    } else {
      filters << trimmed + u' ' + qtPatterns;
    }
  }
  return filters;
}

std::string WithDefaultExtension(const std::string& path, const std::string& defaultExt) {
  const std::string extension =
      !defaultExt.empty() && defaultExt.front() == '.' ? defaultExt.substr(1) : defaultExt;
  if (extension.empty()) return path;
  const auto slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + extension;
}

QWidget* WorkingWindow(QWidget* active, std::initializer_list<QWidget*> mainWindows) {
  if (active && active->windowType() == Qt::Tool && active->parentWidget()) {
    active = active->parentWidget()->window();
  }
  if (active && active->isVisible()) return active;
  for (QWidget* window : mainWindows) {
    if (window && window->isVisible()) return window;
  }
  for (QWidget* window : mainWindows) {
    if (window) return window;
  }
  return active;
}

QtDialogs::QtDialogs(const DialogParent& parent) : parent_(parent) {}

QtDialogs::~QtDialogs() = default;

QWidget* QtDialogs::Parent() const {
  return parent_.DialogOwner();
}

platform::Answer QtDialogs::MessageBox(const std::string& prompt, const std::string& title,
                                       platform::Buttons buttons, platform::Icon icon) {
  const ButtonSet set = ButtonsOf(buttons);
  QMessageBox box(Parent());
  box.setWindowTitle(ToQt(title));
  box.setIcon(IconOf(icon));
  // Prompts quote user input and file names, which must never be read as markup; line
  // breaks that come as CR LF would show the CR as a glyph.
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQt(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setStandardButtons(set.all);
  box.setDefaultButton(set.first);
  box.setEscapeButton(set.escape);
  box.exec();
  // No button pressed means the box went away with its window: that is the escape answer.
  QAbstractButton* pressed = box.clickedButton();
  return AnswerOf(pressed ? box.standardButton(pressed) : set.escape);
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title) {
  QInputDialog dialog(Parent());
  dialog.setWindowTitle(ToQt(title));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(ToQt(prompt));
  dialog.setTextValue(QString());
  // A line edit keeps 32,767 characters unless told otherwise and drops the rest of a paste
  // without a word; a path through every duct of the largest project is several times that.
  // The text is taken whole and the reader of the answer decides what it allows.
  if (auto* edit = dialog.findChild<QLineEdit*>())
    edit->setMaxLength(std::numeric_limits<int>::max());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

std::optional<platform::FileChoice> QtDialogs::SaveFile(
    const platform::FileDialogOptions& options) {
  return Run(QFileDialog::AcceptSave, QFileDialog::AnyFile, options);
}

std::optional<platform::FileChoice> QtDialogs::OpenFile(
    const platform::FileDialogOptions& options) {
  return Run(QFileDialog::AcceptOpen,
             options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile, options);
}

std::optional<platform::FileChoice> QtDialogs::Run(QFileDialog::AcceptMode acceptMode,
                                                   QFileDialog::FileMode fileMode,
                                                   const platform::FileDialogOptions& options) {
  if (!files_) {
    files_ = std::make_unique<QFileDialog>();
    // Qt's own dialog looks and behaves the same on every desktop, and the tests can drive it.
    files_->setOption(QFileDialog::DontUseNativeDialog);
  }
  QFileDialog& dialog = *files_;
  // Modal over the window in front while it is open, and nobody's child between choices, so
  // that no window's going takes the dialog with it.
  struct Lent {
    QFileDialog& dialog;
    ~Lent() {
      // The completer's list of names is a window of its own: kept up, it would stay on the
      // screen after the dialog has gone.
      for (auto* completer : dialog.findChildren<QCompleter*>()) {
        if (completer->popup()) completer->popup()->hide();
      }
      dialog.setParent(nullptr, dialog.windowFlags());
    }
  } lent{dialog};
  dialog.setParent(Parent(), dialog.windowFlags());

  dialog.setAcceptMode(acceptMode);
  dialog.setFileMode(fileMode);
  dialog.setOption(QFileDialog::DontConfirmOverwrite,
                   acceptMode == QFileDialog::AcceptSave && !options.confirmReplace);
  const QStringList filters = ToNameFilters(options.filter);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
  // Qt applies the suffix before it checks for an existing file, so the replace question and
  // the "file not found" warning are about the name that will really be used.
  dialog.setDefaultSuffix(ToQt(options.defaultExt));
  const QString start = ToQt(options.initialDir);
  dialog.setDirectory(!start.isEmpty() && QFileInfo(start).isDir() ? start : QDir::currentPath());
  // Each choice starts as a new dialog would: no way back to the last one's folders, nothing
  // selected and no name but the one offered.
  dialog.setHistory({});
  for (auto* view : dialog.findChildren<QAbstractItemView*>()) view->clearSelection();
  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->clear();
  if (!options.fileName.empty()) dialog.selectFile(ToQt(options.fileName));

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  const QFileInfo file(
      ToQt(WithDefaultExtension(chosen.front().toStdString(), options.defaultExt)));
  QDir::setCurrent(file.absolutePath());
  return platform::FileChoice{file.absoluteFilePath().toStdString(), file.fileName().toStdString()};
}

QPrinter& QtDialogs::Printer() {
  if (!printer_) {
    // Text and lines placed at the printer's own resolution (1200 dpi for a PDF), not the
    // screen's.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(QStringLiteral("Ventaro"));
  }
  return *printer_;
}

platform::ChosenPrinter QtDialogs::ChoosePrinter() {
  WholePrintDialog dialog(&Printer(), Parent());
  // A printout is always printed whole: no selection, page numbers or current page to choose.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (dialog.exec() != QDialog::Accepted) return {};
  // Whatever a platform dialog may have left in the printer from an earlier job.
  Printer().setPrintRange(QPrinter::AllPages);
  Printer().setFromTo(0, 0);
  const int copies = std::clamp(Printer().copyCount(), 1, 32767);
  // The printouts print each copy as a document of its own; the printer prints each once.
  Printer().setCopyCount(1);
  return {std::make_unique<QtPrinter>(Printer()), copies};
}

}  // namespace ventaro::qt
