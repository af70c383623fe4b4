// The dialogs port on Qt: message and input boxes, the Qt (never the desktop's) file dialogs,
// and the print dialog. Each dialog is modal over the window its DialogParent names at the
// moment it opens, so a box raised from the About window sits over that window.
#pragma once

#include <QFileDialog>
#include <QStringList>
#include <initializer_list>
#include <memory>

#include "platform/Dialogs.h"

class QPrinter;
class QWidget;

namespace ventaro::qt {

// Qt name filters from "description|pattern|description|pattern". Patterns separated by ";"
// become Qt's space-separated list, and "*.*" becomes "*": Qt matches "*.*" only against names
// with a dot, and "all files" must include README and friends. A description that already
// ends with its pattern in parentheses keeps its wording, else the pattern is appended.
QStringList ToNameFilters(const std::string& filter);

// The name the user meant: a file name without any dot gets "." and the default extension.
// This is the rule QFileDialog applies with a default suffix; a leading dot on the extension
// is dropped.
std::string WithDefaultExtension(const std::string& path, const std::string& defaultExt);

// The window a dialog belongs to: the window in front, unless it is a tool window such as the
// Duct Parameters dialog (then the window that owns it) or hidden; with none in front, the first
// visible of the program's main windows (the Project Solver before the calculator it hides).
// Qt centres a dialog over the window it belongs to, so a box never opens over a hidden window
// or in the corner of a small tool window.
QWidget* WorkingWindow(QWidget* active, std::initializer_list<QWidget*> mainWindows);

// Names the window the dialogs belong to, asked afresh as each one opens.
class DialogParent {
 public:
  virtual ~DialogParent() = default;
  // The window, or nullptr for none.
  virtual QWidget* DialogOwner() const = 0;
};

class QtDialogs final : public platform::Dialogs {
 public:
  // parent outlives the dialogs.
  explicit QtDialogs(const DialogParent& parent);
  ~QtDialogs() override;

  platform::Answer MessageBox(const std::string& prompt, const std::string& title,
                              platform::Buttons buttons, platform::Icon icon) override;
  std::string InputBox(const std::string& prompt, const std::string& title) override;
  std::optional<platform::FileChoice> SaveFile(const platform::FileDialogOptions& options) override;
  std::optional<platform::FileChoice> OpenFile(const platform::FileDialogOptions& options) override;
  // A printer on the one the dialog set up, which keeps the user's choice for the next print.
  platform::ChosenPrinter ChoosePrinter() override;

  // The printer the print dialog sets up, which every printer handed out draws on. Made on
  // first use, because opening the printer asks the print system for its destinations.
  QPrinter& Printer();

 private:
  QWidget* Parent() const;
  // The one file dialog, lent to the window in front for the choice and set up afresh.
  std::optional<platform::FileChoice> Run(QFileDialog::AcceptMode acceptMode,
                                          QFileDialog::FileMode fileMode,
                                          const platform::FileDialogOptions& options);

  const DialogParent& parent_;
  std::unique_ptr<QPrinter> printer_;
  // Qt keeps part of every file dialog it has made (some 20 KB, much of it icons) until the
  // program ends, so one dialog, made on first use, serves every choice.
  std::unique_ptr<QFileDialog> files_;
};

}  // namespace ventaro::qt
