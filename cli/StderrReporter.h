// The reporter of the tool: every message on stderr as one line of the tool's own
// ("ventaro-cli: ..."), a warning's marked "warning: ". Names and quoted texts in a line are
// shown as Say shows them, so no line break in a file's name starts a line. The words are the
// window's: a failure is worded by the same FailureText; what frames it in the window's box,
// its title and a heading above the reason, is left out.
#pragma once

#include <ostream>
#include <string>

#include "platform/Reporter.h"

namespace ventaro::cli {

class StderrReporter final : public platform::Reporter {
 public:
  explicit StderrReporter(std::ostream& err) : err_(err) {}

  void Report(platform::Severity severity, const std::string& text,
              const std::string& title) override;
  // The failure alone, on its one line: FailureText(failure) names the file the window's
  // heading names, and "duct N: " in front names a duct its reason does not.
  void Failed(const std::string& heading, const platform::Failure& failure,
              const std::string& title = {},
              platform::Severity severity = platform::Severity::Error) override;
  using platform::Reporter::Failed;

 private:
  std::ostream& err_;
};

}  // namespace ventaro::cli
