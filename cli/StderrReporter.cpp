#include "cli/StderrReporter.h"

#include <string>

#include "cli/Tool.h"

namespace ventaro::cli {

void StderrReporter::Report(platform::Severity severity, const std::string& text,
                            const std::string&) {
  Say(err_, severity == platform::Severity::Warning ? "warning: " + text : text);
}

void StderrReporter::Failed(const std::string&, const platform::Failure& failure,
                            const std::string& title, platform::Severity severity) {
  const std::string record = failure.recordUnnamed && failure.record > 0
                                 ? "duct " + std::to_string(failure.record) + ": "
                                 : std::string();
  Report(severity, record + platform::FailureText(failure), title);
}

}  // namespace ventaro::cli
