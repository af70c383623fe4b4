// The desktop's viewer for a file: xdg-open chooses the application the desktop has for its
// type. The path travels as one argument; no shell ever reads it.
#pragma once

#include <QString>

#include "shell/platform/Viewer.h"

namespace qtshell {

class QtViewer final : public platform::Viewer {
 public:
  explicit QtViewer(QString program = "xdg-open") : program_(std::move(program)) {}
  bool OpenInViewer(const std::string& path) override;

 private:
  QString program_;
};

}  // namespace qtshell
