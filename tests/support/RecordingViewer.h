// A viewer that notes each file it is asked to show and opens it, or fails when told to.
#pragma once

#include <string>
#include <vector>

#include "platform/Viewer.h"

class RecordingViewer : public ventaro::platform::Viewer {
 public:
  std::vector<std::string> opened;
  bool works = true;
  bool OpenInViewer(const std::string& path) override {
    opened.push_back(path);
    return works;
  }
};
