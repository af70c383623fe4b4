// Shows a file in the desktop's viewer for it, without waiting.
#pragma once

#include <string>

namespace platform {

class Viewer {
 public:
  virtual ~Viewer() = default;
  // Returns false when the viewer could not be started.
  virtual bool OpenInViewer(const std::string& path) = 0;
};

}  // namespace platform
