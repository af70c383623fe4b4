// A reporter that records every message, for tests to read back in order.
#pragma once

#include <string>
#include <vector>

#include "platform/Reporter.h"

struct ReportedMessage {
  ventaro::platform::Severity severity;
  std::string text;
  std::string title;

  bool operator==(const ReportedMessage&) const = default;
};

class RecordingReporter final : public ventaro::platform::Reporter {
 public:
  std::vector<ReportedMessage> reported;

  void Report(ventaro::platform::Severity severity, const std::string& text,
              const std::string& title) override {
    reported.push_back({severity, text, title});
  }
};
