#include "app/ProgramPaths.h"

#include "shell/platform/UserStore.h"

#include <unistd.h>

#include <system_error>

namespace app {

std::filesystem::path ProgramDirectory(const std::filesystem::path& executableDir) {
  if (::access(executableDir.c_str(), W_OK) == 0) return executableDir;
  const auto folder = platform::UserConfigFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::filesystem::path ShippedFile(const std::filesystem::path& executableDir, const char* name) {
  std::error_code ec;
  if (std::filesystem::exists(executableDir / name, ec)) return executableDir / name;
  return std::filesystem::path(VENTARO_DATA_DIR) / name;
}

}  // namespace app
