#include "app/ProgramPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path ProgramDirectory(const std::filesystem::path& executableDir) {
  if (::access(executableDir.c_str(), W_OK) == 0) return executableDir;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path config = xdg && *xdg ? std::filesystem::path(xdg)
                                             : std::filesystem::path(home ? home : ".") / ".config";
  const auto folder = config / "ventaro";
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
