#include "shell/qt/QtDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace qtshell {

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

QtDialogs::QtDialogs(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}

QtDialogs::~QtDialogs() = default;

QWidget* QtDialogs::Parent() const {
  return parent_ ? parent_() : nullptr;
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
    ~Lent() { dialog.setParent(nullptr, dialog.windowFlags()); }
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

std::optional<int> QtDialogs::Print() {
  QPrintDialog dialog(&Printer(), Parent());
  // A printout is always printed whole: no selection, page numbers or current page to choose.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const int copies = std::clamp(Printer().copyCount(), 1, 32767);
  // The printouts print each copy as a document of its own; the printer prints each once.
  Printer().setCopyCount(1);
  return copies;
}

}  // namespace qtshell
