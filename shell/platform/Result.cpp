#include "shell/platform/Result.h"

namespace platform {

std::string FailureText(const Failure& failure) {
  // Only a fault without a line can name its file in the reason (the writer's do); a reason at a
  // line quotes the line, which may hold anything.
  const bool named = failure.line == 0 && failure.reason.find(failure.file) != std::string::npos;
  if (failure.file.empty() || named) return failure.reason;
  std::string text = failure.file;
  if (failure.line > 0) text += ", line " + std::to_string(failure.line);
  text += ": " + failure.reason;
  if (text.back() != '.') text += '.';
  return text;
}

}  // namespace platform
