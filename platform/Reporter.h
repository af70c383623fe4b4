// The one way an outcome reaches the user: a message with its severity, under the title the
// window gives its box. The window's adapter shows a message box, the tool's writes stderr and
// the tests' fake records; a failure is worded by FailureText for every one of them, so the
// window and the tool say the same words. Reporting never asks anything and returns nothing.
#pragma once

#include <string>

#include "platform/Result.h"

namespace ventaro::platform {

// Error, warning and information, as their boxes show them; a remark is a plain message with
// no severity of its own ("Liar!"), shown without an icon.
enum class Severity { Error, Warning, Information, Remark };

class Reporter {
 public:
  virtual ~Reporter() = default;
  // One message, which may run over several lines. title is the caption of the window's box;
  // the tool has no captions and writes the text alone.
  virtual void Report(Severity severity, const std::string& text, const std::string& title) = 0;

  void Error(const std::string& text, const std::string& title = {}) {
    Report(Severity::Error, text, title);
  }
  void Warning(const std::string& text, const std::string& title = {}) {
    Report(Severity::Warning, text, title);
  }
  void Information(const std::string& text, const std::string& title = {}) {
    Report(Severity::Information, text, title);
  }
  // A failure, worded by FailureText.
  void Failed(const Failure& failure, const std::string& title = {},
              Severity severity = Severity::Error) {
    Failed(std::string(), failure, title, severity);
  }
  // A failure under a heading that names its file, worded by FailureText: the heading, and the
  // reason on a line of its own. A reporter that keeps a message to one line (the tool's) may
  // leave the heading out and give FailureText(failure), which names the file itself.
  // No heading: FailureText(failure) alone.
  virtual void Failed(const std::string& heading, const Failure& failure,
                      const std::string& title = {}, Severity severity = Severity::Error) {
    Report(severity, heading.empty() ? FailureText(failure) : FailureText(heading, failure), title);
  }
};

}  // namespace ventaro::platform
