#include "platform/Result.h"

namespace ventaro::platform {

std::string FailureText(const Failure& failure) {
  // Only the failure says whether its reason names the file: any other reason may hold the
  // file's name by chance (a file called "file" in "the file is not a regular file").
  if (failure.file.empty() || failure.named) return failure.reason;
  std::string text = failure.file;
  if (failure.line > 0) text += ", line " + std::to_string(failure.line);
  text += ": " + failure.reason;
  if (text.back() != '.') text += '.';
  return text;
}

std::string FailureText(const std::string& heading, const Failure& failure) {
  return heading + "\n" + failure.reason;
}

}  // namespace ventaro::platform
