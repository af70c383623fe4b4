#include "cli/StderrReporter.h"

#include "cli/Tool.h"

namespace ventaro::cli {

void StderrReporter::Report(platform::Severity severity, const std::string& text,
                            const std::string&) {
  Say(err_, severity == platform::Severity::Warning ? "warning: " + text : text);
}

void StderrReporter::Failed(const std::string&, const platform::Failure& failure,
                            const std::string& title, platform::Severity severity) {
  Report(severity, platform::FailureText(failure), title);
}

}  // namespace ventaro::cli
