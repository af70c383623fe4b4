// What the system asks of its platform's dialogs: message boxes, the input box, the open and
// save file dialogs and the print dialog, which hands out the printer it set up. Production
// binds the Qt adapter; tests answer from a script.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Printer.h"

namespace ventaro::platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialogOptions {
  // Pairs of description and pattern joined by "|":
  // "Ventaro Logs (*.vlg)|*.vlg|All Files (*.*)|*.*". The first pair is selected at start.
  std::string filter;
  std::string defaultExt;  // without the dot, appended to a name typed without extension
  std::string initialDir;
  std::string fileName;         // preset name, may be empty
  bool confirmReplace = false;  // save: ask before replacing an existing file
  bool mustExist = false;       // open: only an existing file may be chosen
};

struct FileChoice {
  std::string fullPath;
  std::string fileTitle;  // the name with extension, without its folder
};

// What the print dialog hands out: the printer the user chose, set up and ready for a printout,
// and the number of copies asked for, each to be printed as a document of its own.
struct ChosenPrinter {
  std::unique_ptr<Printer> printer;  // none when the dialog was cancelled
  int copies = 1;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Blocks until the user answers and returns the button pressed.
  virtual Answer MessageBox(const std::string& prompt, const std::string& title, Buttons buttons,
                            Icon icon) = 0;
  // Returns the typed text; empty text on Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title) = 0;
  // nullopt when cancelled. On a choice the process's current folder becomes the file's folder.
  virtual std::optional<FileChoice> SaveFile(const FileDialogOptions& options) = 0;
  virtual std::optional<FileChoice> OpenFile(const FileDialogOptions& options) = 0;
  // The print dialog; no printer when cancelled.
  virtual ChosenPrinter ChoosePrinter() = 0;
};

}  // namespace ventaro::platform
