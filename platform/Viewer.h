// Shows a file in the desktop's viewer for it, without waiting.
#pragma once

#include <string>

namespace ventaro::platform {

// What the user is told when no viewer opens the file at path.
inline std::string NoViewerText(const std::string& path) {
  return "No viewer could be started for " + path + ".";
}

class Viewer {
 public:
  virtual ~Viewer() = default;
  // Returns false when the viewer could not be started.
  virtual bool OpenInViewer(const std::string& path) = 0;
};

}  // namespace ventaro::platform
