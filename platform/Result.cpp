#include "platform/Result.h"

namespace ventaro::platform {

std::string FailureText(const Failure& failure) {
  // The writers' and printers' reasons name their file after what could not be done ("cannot
  // write Job.Pip: ..."). Any other reason may hold the file's name by chance (a file called
  // "file" in "the file is not a regular file"), and a reason at a line quotes the line.
  const bool named = failure.line == 0 && failure.reason.starts_with("cannot ") &&
                     failure.reason.find(failure.file) != std::string::npos;
  if (failure.file.empty() || named) return failure.reason;
  std::string text = failure.file;
  if (failure.line > 0) text += ", line " + std::to_string(failure.line);
  text += ": " + failure.reason;
  if (text.back() != '.') text += '.';
  return text;
}

}  // namespace ventaro::platform
