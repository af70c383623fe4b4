#include "app/ProgramPaths.h"

#include "platform/UserStore.h"

#include <unistd.h>

#include <system_error>

namespace ventaro::app {

namespace {

// The file every copy of the program ships; where it lies tells the layout.
constexpr const char* kMarkFile = "Pip.jpv";

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

platform::Result<std::filesystem::path> ProgramDirectory(
    const std::filesystem::path& executableDir) {
  if (IsFile(executableDir / kMarkFile) && ::access(executableDir.c_str(), W_OK) == 0) {
    return executableDir;
  }
  auto folder = platform::UserConfigFolder();
  if (!folder) return folder;
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) return platform::Fail(ec.message(), folder->string());
  return folder;
}

std::filesystem::path ShippedFile(const std::filesystem::path& executableDir, const char* name) {
  if (IsFile(executableDir / name)) return executableDir / name;
  return (executableDir / VENTARO_DATA_FROM_BIN / name).lexically_normal();
}

}  // namespace ventaro::app
