// Dialogs for a program with nobody to answer them: every message box is answered with its
// first button, and every file or print dialog is cancelled.
#pragma once

#include "shell/platform/Dialogs.h"

namespace platform {

class NullDialogs final : public Dialogs {
 public:
  Answer MessageBox(const std::string&, const std::string&, Buttons buttons, Icon) override {
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  }
  std::string InputBox(const std::string&, const std::string&) override { return {}; }
  std::optional<FileChoice> SaveFile(const FileDialogOptions&) override { return std::nullopt; }
  std::optional<FileChoice> OpenFile(const FileDialogOptions&) override { return std::nullopt; }
  ChosenPrinter ChoosePrinter() override { return {}; }
};

}  // namespace platform
