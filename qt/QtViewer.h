// The desktop's viewer for a file: xdg-open chooses the application the desktop has for its
// type. The path travels as one argument; no shell ever reads it.
//
// xdg-open starts at once and only then finds out whether the desktop has any viewer for the
// file; when it has none (or the viewer fails) it exits with a failure status, which is
// reported afterwards through the handler given, so the user is told rather than left waiting.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "platform/Viewer.h"

namespace ventaro::qt {

class QtViewer final : public platform::Viewer {
 public:
  using FailedLater = std::function<void(const std::string& path)>;

  explicit QtViewer(FailedLater failedLater = {}, QString program = "xdg-open")
      : failedLater_(std::move(failedLater)), program_(std::move(program)) {}
  bool OpenInViewer(const std::string& path) override;

 private:
  FailedLater failedLater_;
  QString program_;
};

}  // namespace ventaro::qt
